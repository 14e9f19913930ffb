#pragma once
// A button that swaps between two pictures on each tap; a listener may
// refuse the new state.
#include <functional>
#include <string>

#include "frost/ui/Button.h"

class FLToggleButton : public frost::ui::Button {
public:
    // Hears the state a tap would switch to; returns whether to accept it.
    using SelectedListener = std::function<bool(bool)>;

    // Image files; null when the button cannot be initialised.
    static FLToggleButton* create(const std::string& normal, const std::string& selected,
                                  const std::string& disabled);

    using frost::ui::Button::init;
    virtual bool init(const std::string& normal, const std::string& selected, const std::string& disabled);
    virtual bool isSelected() const { return selected; }
    virtual const SelectedListener& getOnSelectedListener() const { return onSelectedListener; }
    virtual void setOnSelectedListener(SelectedListener listener) { onSelectedListener = std::move(listener); }

    // Shows the selected picture (true) or the normal one (false).
    void setSelected(bool value);

protected:
    FLToggleButton() = default;
    void onReleasedInside() override;

private:
    std::string normalImageName;
    std::string selectedImageName;
    std::string disabledImageName;
    bool selected = false;
    SelectedListener onSelectedListener;
};
