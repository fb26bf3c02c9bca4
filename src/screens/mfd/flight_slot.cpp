#include "screens/mfd/flight_slot.h"

#include "render/gpu_screen.h"
#include "screens/mfd/page_draw.h"

namespace voidhaul::screens {

void rebuild_flight_mfd_slot(MfdPage kind, const std::optional<cockpit::GaugeBox>& box,
                             std::vector<GpuDrawItem>& items, std::vector<gpu::Texture*>& textures,
                             FlightState& state, const FlightPlayerRefs& player, const FlightRenderRefs& render,
                             std::uint64_t now_ns) {
    release_owned_textures(render.device, textures);
    items.clear();
    if (!box || kind == MfdPage::kNone || kind == MfdPage::kShields) return;
    const MfdPageDrawing drawing = draw_mfd_page(kind, *box, state, player, render, now_ns);
    LazyGpuUploadBatch batch(render.device);
    upload_mfd_page(drawing, render, batch, items, textures);
    batch.finish();
}

}  // namespace voidhaul::screens
