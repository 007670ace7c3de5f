#pragma once

#include "engine/object/AssetRef.h"
#include "engine/object/Component.h"

#include <functional>
#include <string>

namespace wobo {

// One store icon: its picture for this store and the link a press opens, past the parental gate.
class IconLoader : public engine::Component {
public:
    engine::AssetRef parentalGateAge;
    engine::AssetRef icon_For_GP;
    std::string url_For_GP;
    engine::AssetRef icon_For_iOS;
    std::string url_For_iOS;
    engine::AssetRef icon_For_Amazon;
    std::string url_For_Amazon;

    void Awake() override;
    void OnButtonClick();
    // Presses the icon in (no second press meanwhile), then opens the second link.
    void TestOnButtonClick();
    void ShowParentalDialog(std::function<void(bool)> handler);
    // The digits of a link before its query.
    static std::string Convert_Url_to_ID(const std::string& input);
};

} // namespace wobo
