#pragma once
// One tab of a tab bar: a button that, once selected, shows its dimmed look
// and takes no more touches until another tab is selected.
#include "ui/KWButton.h"

class KWTabButton : public KWButton {
public:
    static KWTabButton* create(const std::string& normal, const std::string& selected, const std::string& disabled,
                               frost::ui::ImageSource resourceType = frost::ui::ImageSource::FILE);

    void setIsSelect(bool select);
    bool getIsSelect() const { return isSelect; }

protected:
    KWTabButton() = default;

private:
    bool isSelect = false;
};
