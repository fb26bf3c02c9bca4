#include "screens/scene/records.h"

namespace voidhaul::screens {

bool title_notice_hit(const TitleNotice& notice, float x, float y) {
    return !notice.pictures.empty() && x >= notice.x && x <= notice.x + notice.width && y >= notice.y &&
           y <= notice.y + notice.height;
}

}  // namespace voidhaul::screens
