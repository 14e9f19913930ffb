#pragma once
// The three kinds of advertisement the host serves.

enum AdType {
    AD_TYPE_BANNER = 1,
    AD_TYPE_INTERSTITIAL = 2,
    AD_TYPE_REWARDED_VIDEO = 3,
};
