#pragma once
// Window 16, the shop: gold bought with gems. A tab bar on the left picks
// the page (the gold page, 0, is the only one); the page lists its packs as
// cards in a horizontally scrolling list; the selected card is described in
// the bottom bar. The close button (top right) and the back key close it.
//
// setData() takes an int* page index; the shop shows that page, or the gold
// page for a null or unknown one.
#include <string>
#include <vector>

#include "lobby/GoldListViewItem.h"
#include "ui/BaseWindowLayer.h"

class KWTabButton;

namespace frost::ui {
class ListView;
}

class PurchaseWindowLayer : public BaseWindowLayer {
public:
    enum enTag {
        FrameTag = 1,
        LineTag = 6,
        TitleShadowTag = 10,
        TitleTag = 11,
        BackgroundTag = 13,
        StatusBarTag = 14,
        InnerFrameTag = 15,
        LeftBarTag = 16,
        BottomPictureTag = 17,
        BottomSignTag = 18,
        BottomAmountTag = 19,
        BottomTextTag = 20,
        ItemListTag = 21,
    };
    static constexpr int GOLD_PAGE = 0;
    static constexpr frost::Size WINDOW_SIZE{752, 412};
    static constexpr frost::Vec2 WINDOW_ORIGIN{8, 4};  // lower-left corner on the screen
    static constexpr frost::Size LIST_SIZE{622, 242};
    static constexpr float CLOSE_MARGIN = 4;

    // The packs of a page, in their order; none for a page the shop lacks.
    static std::vector<GoldListViewItem::Item> pageItems(int page);

    static PurchaseWindowLayer* create();

    bool init() override;
    void setData(void* data) override;

    void createWindow() override;
    void createLeftBar();
    void createBottomBar();
    void createItemListView();
    void updateItemListView() {}
    void updateWindows() {}
    void updateLeftBar() {}

    void onItemTabChangeHandher(KWTabButton* tab);
    // Fills the list with the page's cards and selects the first.
    void changeTab(int page);
    void selectItem(int index);
    void updateBottomBar(int page, int amount, const std::string& text);

    // The page shown (-1 before any).
    int getPage() const { return page; }
    frost::ui::ListView* getItemList() const;
    GoldListViewItem* getCard(int index) const;

protected:
    PurchaseWindowLayer() = default;

private:
    void showPage(int index);

    int page = -1;
};
