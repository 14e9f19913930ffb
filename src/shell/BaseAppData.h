#pragma once
// The application data as AppManager holds it. The game's data (AppData)
// derives from it; AppManager deletes it through the virtual destructor.

class BaseAppData {
public:
    BaseAppData() = default;
    virtual ~BaseAppData() = default;
    BaseAppData(const BaseAppData&) = delete;
    BaseAppData& operator=(const BaseAppData&) = delete;
};
