#include "screens/canvas_frame.h"

namespace voidhaul::screens {

CanvasFrame& current_canvas_frame() {
    static CanvasFrame frame;
    return frame;
}

}  // namespace voidhaul::screens
