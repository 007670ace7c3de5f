// The host's cross-promotion lists: the thumbnail list and the video list, read as the game reads
// them, with every row's cache name and links.

#include "game/services/promotion/MoreAppsThumb.h"
#include "game/services/promotion/MoreAppsVideo.h"
#include "game/services/promotion/PromotionLinks.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto rows = wobo::MoreAppsThumb::ParseRows(text)) {
        for (const wobo::XML_Scroll& row : *rows) {
            // A row that got through names a web picture and a web store page, and its cache name is
            // a plain file name.
            if (!wobo::PromotionLinks::IsWebLink(row.Imagelink) || !wobo::PromotionLinks::IsWebLink(row.ImageClicklink))
                std::abort();
            if (wobo::MoreAppsThumb::CacheFileName(row.Imagelink).find_first_not_of("0123456789abcdef.img") !=
                std::string_view::npos)
                std::abort();
        }
    }
    if (const auto list = wobo::MoreAppsVideo::ParseList(text))
        for (const wobo::MoreAppsVideo::URL& entry : *list)
            if (!wobo::PromotionLinks::IsWebLink(entry.AppLink))
                std::abort();
    return 0;
}
