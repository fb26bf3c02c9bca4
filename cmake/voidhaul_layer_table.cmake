# The layers of the source tree and the edges allowed between them: the one table that both
# the include check (cmake/check_layer_includes.cmake, CTest "layer_includes") and the link
# declarations (src/CMakeLists.txt, checked against this table at configure time) follow.
#
#   voidhaul_layer(<name> <folder under src/> [CORE] [GENERATED] [TARGET <library>] [USES <layer>...])
#
# A file belongs to the layer with the longest folder that holds it. A layer may include its
# own headers and those of the layers it USES, and of what those use in turn; "core" stands
# for every CORE layer. CORE layers make up voidhaul_core, which both programs link: they may
# not include SDL, Vulkan, ImGui or sound headers. Lowest first.

voidhaul_layer(util          util            CORE)
voidhaul_layer(platform      platform        CORE USES util)
# The simulation's value types (random source, vector, flight constants) that the stock readers use too.
voidhaul_layer(sim_values    sim/values      CORE)
voidhaul_layer(formats       formats         CORE USES platform sim_values)
voidhaul_layer(sim           sim             CORE USES formats)
voidhaul_layer(game          game            CORE USES sim)
voidhaul_layer(mods          mods            CORE USES game)
voidhaul_layer(net_codecs    net/codecs      CORE USES mods)

# Client layers; the server stands on the core alone.
voidhaul_layer(shaders       shaders         GENERATED)
voidhaul_layer(platform_sdl  platform/sdl    USES core)
voidhaul_layer(gpu           render/gpu      USES platform shaders)
voidhaul_layer(mod_media     mods/media      USES core)
voidhaul_layer(input         input           USES core platform_sdl gpu)
voidhaul_layer(render        render          USES core input mod_media gpu platform_sdl shaders)
voidhaul_layer(audio         audio           USES core platform_sdl)
voidhaul_layer(net_client    net/client      USES core)
voidhaul_layer(ui            ui              USES core input)
voidhaul_layer(launcher      launcher        USES core input gpu platform_sdl)
voidhaul_layer(exporter      exporter        USES core)
voidhaul_layer(screens       screens         USES core input render gpu ui audio net_client)
voidhaul_layer(app           app             USES core input render platform_sdl audio net_client ui launcher exporter screens)
voidhaul_layer(server        server          TARGET voidhaul_server_lib USES core)

# Known exceptions, each to be removed with the fault it names.
#   voidhaul_layer_exception(<file path under src/ without extension> <layer>...)
# (none)

# Headers of the client's libraries that no CORE layer may include (angle-bracket includes
# starting with one of these).
set(VOIDHAUL_CLIENT_ONLY_HEADERS
  SDL vulkan/ imgui fluidsynth sndfile adplug/ rtmidi/ RtMidi alsa/ AL/ pulse/)

# Rules between the folders inside a layer: which sibling folders a folder's files may include
# (doc/layout.md). The layer's own folder stands for the files directly in it.
#   voidhaul_folder_rule(<folder under src/> MAY_INCLUDE <folder>...)
# The base screens, the nav map, movies, portraits, mission screens and dialogue never reach
# into the flight screens' own folders.
voidhaul_folder_rule(screens/base      MAY_INCLUDE screens screens/combat screens/mfd screens/nav screens/scene)
voidhaul_folder_rule(screens/dialogue  MAY_INCLUDE screens/flight screens/mfd)
voidhaul_folder_rule(screens/missions  MAY_INCLUDE screens)
voidhaul_folder_rule(screens/movies    MAY_INCLUDE screens/scene)
voidhaul_folder_rule(screens/nav       MAY_INCLUDE)
voidhaul_folder_rule(screens/portraits MAY_INCLUDE)
# One ship's state knows nothing of weapons, the world or comms.
voidhaul_folder_rule(sim/ship          MAY_INCLUDE sim sim/npc)
# The rules below the session: what a base, the economy, fitting, mod records, NPC ships, the
# new game, saves and the fleet may read of each other.
voidhaul_folder_rule(game/bases        MAY_INCLUDE game/mod_records game/universe)
voidhaul_folder_rule(game/economy      MAY_INCLUDE game/fitting game/session)
voidhaul_folder_rule(game/fitting      MAY_INCLUDE game/mod_records game/session)
voidhaul_folder_rule(game/mod_records  MAY_INCLUDE game/fitting game/session)
voidhaul_folder_rule(game/npc          MAY_INCLUDE game/fitting game/mod_records)
voidhaul_folder_rule(game/new_game     MAY_INCLUDE game/fitting game/mod_records game/session)
voidhaul_folder_rule(game/saves        MAY_INCLUDE game/fitting game/mod_records game/session)
voidhaul_folder_rule(game/fleet        MAY_INCLUDE game/fitting game/missions game/session)
# The application's start-up phases, refs and glue stand beside the frame, not inside it.
voidhaul_folder_rule(app/glue          MAY_INCLUDE app)
voidhaul_folder_rule(app/refs          MAY_INCLUDE app app/frame)
voidhaul_folder_rule(app/startup       MAY_INCLUDE app app/frame)
