#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace wobo {

// Store links of the cross-promotion elements: the referrer each element appends, the address check
// and the one way a link is opened, behind the parental gate.
namespace PromotionLinks {

inline constexpr const char* kHomeScreenIconReferrer = "&referrer=utm_source%3Dwobo-roomcraft-homescreenicon";
inline constexpr const char* kScenePopUpReferrer =
    "&referrer=utm_source%3DWoboRoomCraft-RCSceneMoreAppsPopUp-moreapps%26utm_campaign%3Dmoreapps    ";
inline constexpr const char* kStoreIconReferrer =
    "&referrer=utm_source%3DWoboRoomCraft-Moonpuff-moreapps%26utm_campaign%3Dmoreapps";
inline constexpr const char* kVideoReferrer = "&referrer=utm_source%3Dvideo_moreapps%26utm_medium%3Dhoppington_"
                                              "videomoreapps%26utm_campaign%3Dvideo_moreapps";
inline constexpr const char* kSelectionScreenReferrer = "&referrer=utm_source%3Dwobo-roomcraft-selectionscreen";

// An http or https address with a host (the scheme in any case); everything else, "javascript:" and
// "file:" included, is no link of ours.
bool IsWebLink(std::string_view url);
// The link with the referrer appended; blanks and other characters a query cannot carry are
// percent-encoded, so a referrer that ends in blanks still makes one address.
std::string WithReferrer(std::string_view url, std::string_view referrer);
// Percent-encodes what may not stand in an address as it is; '%' and the reserved characters stay.
std::string EncodeForAddress(std::string_view text);

// The one place the cross-promotion asks for the grown-up check: the plug-in's parental dialog. The
// handler gets true when the gate let the request through.
void AskParentalGate(std::function<void(bool)> handler);
// Answers the gate's questions instead of the plug-in while set (tests); cleared with the engine.
using GateAnswerer = std::function<void(std::function<void(bool)>)>;
void SetGateAnswererForTesting(GateAnswerer answerer);
// Opens a store link once the parental gate has let it through; an address that is not http(s) is
// refused and logged before anyone is asked. False when it was refused.
bool OpenStoreLink(const std::string& url);

} // namespace PromotionLinks

} // namespace wobo
