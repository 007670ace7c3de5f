/*
 * Puts a store picture on the icon's image and sends presses to the store through PromotionLinks,
 * either with a referrer added or, after a punch animation, with the second link as it stands.
 */
#include "game/services/promotion/IconLoader.h"

#include "engine/anim/Tweens.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "game/services/promotion/PromotionLinks.h"

#include <cctype>

namespace wobo {

void IconLoader::Awake() {
    if (auto* image = GetComponent<engine::UiImage>())
        image->spriteAsset = icon_For_GP;
}

void IconLoader::OnButtonClick() {
    PromotionLinks::OpenStoreLink(PromotionLinks::WithReferrer(url_For_GP, PromotionLinks::kStoreIconReferrer));
}

void IconLoader::TestOnButtonClick() {
    auto* button = GetComponent<engine::Button>();
    if (button)
        button->interactable = false;
    // The button is switched on again only when the tween completes, and it is looked up afresh
    // then because it may be gone by that time.
    engine::Tweens::PunchScale(transform(), {-0.1f, -0.1f, 1.0f}, 0.5f, 2, 1.0f).SetTarget(this).OnComplete([this] {
        if (auto* pressed = GetComponent<engine::Button>())
            pressed->interactable = true;
        PromotionLinks::OpenStoreLink(url_For_iOS);
    });
}

void IconLoader::ShowParentalDialog(std::function<void(bool)> handler) {
    PromotionLinks::AskParentalGate(std::move(handler));
}

std::string IconLoader::Convert_Url_to_ID(const std::string& input) {
    const std::string beforeQuery = input.substr(0, input.find('?'));
    std::string digits;
    // Digits from anywhere before the query are joined, so "/v2/id45?x=6" gives "245" and a link
    // without digits gives an empty string.
    for (unsigned char c : beforeQuery)
        if (std::isdigit(c))
            digits += static_cast<char>(c);
    engine::Log::Info("+++++++++++++++++" + digits);
    return digits;
}

} // namespace wobo
