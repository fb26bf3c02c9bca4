#include "game/universe/stock_base_hosts.h"

#include "game/universe/base_dock.h"
#include "game/universe/mod_base.h"

namespace voidhaul::game {

std::vector<StockBaseHost> stock_base_hosts(const universe::BasesMod& bases) {
    std::vector<StockBaseHost> out;
    out.reserve(bases.rows.size());
    for (const universe::ModBaseHost& row : bases.rows) {
        StockBaseHost host{row.code, row.name, row.ship, row.hull, row.pilot, row.dock_offset, row.comm,
                           row.destructible, row.file + " " + row.path};
        if (host.destructible) {
            host.destructible->cause = host.destructible->cause == 1 ? 1 : 0;
            host.destructible->radius = 0;
        }
        out.push_back(std::move(host));
    }
    return out;
}

const StockBaseHost* stock_base_host(const std::vector<StockBaseHost>& hosts, std::uint8_t code) {
    for (const StockBaseHost& host : hosts) {
        if (host.code == code) return &host;
    }
    return nullptr;
}

bool stock_base_destroyed_now(const std::vector<StockBaseHost>& hosts, const std::vector<DestroyedBase>& destroyed,
                              std::uint8_t code) {
    if (destroyed.empty() || !base_destroyed(destroyed, destroyed_stock_base_key(code))) return false;
    // A listed base that the mods in effect no longer put on a destructible host stands.
    const StockBaseHost* host = stock_base_host(hosts, code);
    return host != nullptr && host->destructible.has_value();
}

std::vector<HostedBase> real_system_hosted_bases(const sectors::System& record, const std::vector<StockBaseHost>& hosts) {
    std::vector<HostedBase> out;
    if (hosts.empty()) return out;
    for (std::size_t i = 0; i < record.bases.size(); ++i) {
        const std::uint8_t code = record.bases[i].code;
        const StockBaseHost* host = stock_base_host(hosts, code);
        if (host == nullptr) continue;
        HostedBase base;
        base.record_index = i;
        base.key = destroyed_stock_base_key(code);
        base.name = host->name;
        base.stock_code = code;
        base.variant = host->variant;
        base.hull = host->hull;
        base.pilot = host->pilot;
        base.dock_offset = host->dock_offset;
        base.comm = host->comm;
        base.destructible = host->destructible;
        base.record_position = base_record_position(record.bases[i]);
        const sim::Vector3 offset = host_dock_offset(host->dock_offset);
        base.station = {base.record_position.x - offset.x, base.record_position.y - offset.y,
                        base.record_position.z - offset.z};
        out.push_back(std::move(base));
    }
    return out;
}

}  // namespace voidhaul::game
