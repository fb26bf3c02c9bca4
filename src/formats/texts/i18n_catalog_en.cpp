#include "formats/texts/i18n_builtin_catalogs.h"

namespace voidhaul::i18n {

// Every UI key with the English text its call sites pass; written out for translators
// and the one place those English texts are kept.
const char kEnglishCatalogText[] = R"cat(# voidhauler UI text: English
#
# This is the program's own UI text in English, the same defaults every string
# already falls back to, so this file is optional.
#
# A translator edits this file in place or replaces it with a translated copy;
# the program never overwrites it once it exists. A translation for another
# language goes into voidhauler_<code>.i18n beside it (voidhauler_de.i18n).
#
# One key=value pair per line. \n inside a value is a real line break; %d is a
# number and %s a text filled in at that position (in order when a line has
# several): keep them, in the same order. Lines starting with # are ignored.
# A value keeps its blanks, trailing ones included.
#
# Key prefixes:
#   commodityexchange_     Commodity Exchange
#   softwarebooth_         Software Booth
#   guildboard_            Merchants' and Mercenaries' Guild board
#   missionterminal_       mission machine
#   barfixer_, barpatron_  fixer and patrons in the bars
#   missioncategory_       mission categories
#   vendor_                Ship Dealer
#   missioncomputer_       Ozmir 4000 mission computer
#   navmap_                Navigation Map
#   navroute_              nav route plotting
#   spaceflight_           flight: wingmen, cockpit, HUD, MFDs and plaques
#   piracy_                piracy and the guild
#   serviceplan_           service plan
#   refuel_                refuel tender
#   portrait_              pilot's portrait
#   pilotrename_           renaming the pilot
#   conversation_          conversations
#   bootstrap_             mode-select splash
#   pauseplaque_           pause overlay
#   calibration_           joystick calibration
#   options_               options screen
#   controlwheel_          control wheel
#   chat_                  multiplayer chat
#
# Keys whose English text copies a string of the stock archives (the Commodity
# Exchange, Software Booth, dealer and mission computer messages) show a translated
# edition's own text when the game data is one; a value here that differs from the
# English text still wins.
#
# Texts used as lookup keys against the stock game's own decoded data are not
# included: translating them would break the match. They change only through the
# content override folder content/tess/ or content/vf/.

# --- The language itself ---
# Its name in itself, shown in the language lists.
language_name=English

# --- Commodity Exchange ---
commodityexchange_price=Price: 
commodityexchange_cost=Cost: 
commodityexchange_quantity=Quantity: 
commodityexchange_credits=Credits: 
commodityexchange_thankyou=Thank You
commodityexchange_nothingtosell=NOTHING TO SELL
commodityexchange_nothingtobuy=NOTHING TO BUY
commodityexchange_insufficientcredit=INSUFFICIENT CREDIT
commodityexchange_noroomonship=NO ROOM ON SHIP
commodityexchange_contrabandrefused=CONTRABAND REFUSED
commodityexchange_stolenrefused=STOLEN GOODS NOT BOUGHT HERE
commodityexchange_hold=Hold: 

# --- Software Booth ---
softwarebooth_price=Price: 
softwarebooth_mode=Mode:
softwarebooth_thankyou=Thank You
softwarebooth_insufficientcredit=INSUFFICIENT CREDIT
softwarebooth_modebuy=BUY  
softwarebooth_modesell=SELL 
softwarebooth_moderepair=REPR 
softwarebooth_noroomforitem=NO ROOM FOR ITEM
softwarebooth_notvalid=NOT VALID
softwarebooth_nothingtosell=NOTHING TO SELL
softwarebooth_nothingtorepair=NOTHING TO REPAIR
softwarebooth_itemrepaired=ITEM REPAIRED
softwarebooth_credits=Credits: 

# --- Merchants' and Mercenaries' Guild board ---
# Drawn on the board screen; \n starts a new line.
guildboard_welcomemerchant=\n\n\nThank you for visiting\n the Merchants' Guild\n\nPlease select a\nmission disc.\n
guildboard_welcomemercenary=\n\n\nThank you for visiting\n the Mercenaries' Guild\n\nPlease select a\nmission disc.\n
guildboard_openmercenary=\n\n\nWelcome to the\nMercenaries' Guild\n\nTouch screen to\nactivate computer.\n
guildboard_scanningmerchant=\n\nScanning Merchants' Guild records for available missions.\n\nPlease stand by...\n
guildboard_scanningmercenary=\n\nScanning Mercenaries' Guild records for available missions.\n\nPlease stand by...
guildboard_unavailable=\n\n\nWe are sorry,\nthis mission is not available.\n\nPlease try another disc.\n\nThank you.
guildboard_nolocalmissions=\n\nWe are sorry,\nthere are no missions\nin this system.\n\nA jump drive would\nopen up missions\nin other systems.\n\nThank you.
guildboard_accepted=\n\n\n\nMission accepted.\nThank you.
guildboard_joinmerchant=\n\n\nIn order to get missions,\nyou must first join\nthe Merchants' Guild.\n\nThe guild master\ncan help you.\n
guildboard_joinmercenary=\n\nWe are sorry.\nYou must first join\nthe Mercenaries' Guild.\n\nThe receptionist\ncan help you.\n
guildboard_schedulefullmerchant=\n\nWe are sorry, Merchants' Guild records indicate that your mission schedule is already full.\n\nThank you for using the Merchants' Guild.
guildboard_schedulefullmercenary=\n\nWe are sorry, Mercenaries' Guild records indicate that your mission schedule is already full.\n\nThank you for visiting The Mercenaries' Guild.
guildboard_pagination=(%d of %d)

# --- Mission machine ---
# Drawn on the machine screen; \n starts a new line.
missionterminal_welcome=\n\n\n\nWelcome to a\nDavav Uvudod Iriridi Rorazez\n\nTo activate,\nplace palm on\nImage Recognition\nScanner.\n
missionterminal_unavailable=\n\n\n\nWe are sorry, but we have no missions to offer at this time.\n\nPlease try again at a later time.\n\nThank you.
missionterminal_accepted=\n\n\n\n\nMission accepted.\n\nThank you.
missionterminal_scanning=\n\n\n\nScanning Corvane Sector for available missions.\n\nPlease wait...\n
missionterminal_schedulefull=\n\n\n\nWe are sorry, but our records indicate that your mission schedule is already full.\n\nThank you for using a Davav Uvudod Iriridi Rorazez
missionterminal_availablemissions=Available Missions: %d
missionterminal_currentmission=Current Mission: %d

# --- Fixer in a bar ---
barfixer_label=Talk to Stranger
barfixer_schedulefull=Your mission schedule is already full.
barfixer_unavailable=This job is no longer offered.

# --- Patron in a bar (NPC mods) ---
barpatron_label=Talk to Patron

# --- Mission categories, shared by the guild board and the mission machine ---
missioncategory_patrol=PATROL MISSION
missioncategory_scout=SCOUT MISSION
missioncategory_defend=DEFEND BASE MISSION
missioncategory_cargo=CARGO MISSION
missioncategory_attack=ATTACK MISSION
missioncategory_bounty=BOUNTY MISSION
missioncategory_sabotage=SABOTAGE MISSION
missioncategory_spy=SPY MISSION
missioncategory_smuggle=SMUGGLING MISSION

# --- Ship Dealer ---
vendor_noroomonship=NO ROOM ON SHIP
vendor_alreadyowned=ALREADY OWNED
vendor_nothingtorepair=NOTHING TO REPAIR
vendor_nothingtosell=NOTHING TO SELL
vendor_notenoughcredits=NOT ENOUGH CREDITS
vendor_ordnanceloaded=ORDNANCE LOADED
vendor_ordnanceremoved=ORDNANCE REMOVED
vendor_turretmounted=TURRET MOUNTED
vendor_turretdismounted=TURRET DISMOUNTED
vendor_thankyou=Thank You
vendor_shipsquantity=Ships Quantity: 
vendor_quantity=Quantity: 
vendor_cost=Cost: 
vendor_credits=Credits: 
vendor_hardpoint_outerport=Outer Port Side
vendor_hardpoint_innerport=Inner Port Side
vendor_hardpoint_innerstarboard=Inner Starboard Side
vendor_hardpoint_outerstarboard=Outer Starboard Side
vendor_hardpoint_tailturret=Tail Turret
vendor_hardpoint_topturret=Top Turret
vendor_hardpoint_bottomturret=Bottom Turret
vendor_hardpoint_turretseat=Turret
vendor_hardpoint_center=Center
vendor_salesman_hover=Ships for Sale
vendor_transactionaborted=TRANSACTION ABORTED
vendor_nevermind=Never mind.
vendor_gunammo=Ammo
vendor_cargoaboard=CARGO ABOARD
vendor_repaironly=REPAIR ONLY
vendor_ship=Ship: 

# --- Ozmir 4000 mission computer ---
# Drawn in the mission computer font.
missioncomputer_basetype_pleasure=Pleasure Planet
missioncomputer_basetype_refinery=Refinery Base
missioncomputer_basetype_mining=Mining Base
missioncomputer_basetype_agricultural=Agricultural Planet
missioncomputer_basetype_pirate=Pirate Base
missioncomputer_basetype_derelict=Derelict
missioncomputer_basetype_university=University Planet
missioncomputer_basetype_government=Government Base
missioncomputer_basetype_industrial=Industrial Base
missioncomputer_basetype_military=Military Starbase
missioncomputer_derelictname=Derelict
missioncomputer_location=LOCATION:
missioncomputer_system=SYSTEM:
missioncomputer_quadrant=QUADRANT:
missioncomputer_unknown=Unknown
missioncomputer_ready=READY!
missioncomputer_mission=Mission %d of %d:
missioncomputer_missiontextnotfound_prefix=(code 
missioncomputer_missiontextnotfound_suffix= -- mission text file not found)
missioncomputer_nomissions=No missions.
missioncomputer_missionstodate=Missions to date: %d
missioncomputer_bonus=Bonus objectives: up to %d credits more.
missioncomputer_killstodate=Kills to date: %d
missioncomputer_cashlabel=Cash:
missioncomputer_shiplabel=Ship:
missioncomputer_killbreakdown=Kill breakdown:
missioncomputer_totallabel=Total:
missioncomputer_bountieslabel=Bounties:
missioncomputer_piracydemands=Demands:
missioncomputer_piracyfenced=Fenced:
missioncomputer_hostiletag=H
missioncomputer_neutraltag=N
missioncomputer_friendlytag=F
missioncomputer_spaceleft=Space left: %d
missioncomputer_hiddenleft=Hidden left: %d
missioncomputer_nocargo=No cargo loaded.
missioncomputer_cargopage=Cargo page %d of %d:
missioncomputer_loadgame=Load game:
missioncomputer_savegameas=Save game as:
missioncomputer_registerline1=Please register your
missioncomputer_registerline2=   new Ozmir 4000
missioncomputer_entername=Enter Name:
missioncomputer_entercallsign=Enter Callsign:
missioncomputer_savenotfound=Save game not found.
missioncomputer_savedamaged=Save game is damaged.
missioncomputer_importline1=Load an old
missioncomputer_importline2=Tessarine ship?
missioncomputer_yeskey=Y
missioncomputer_nokey=N
missioncomputer_importfailed=Cannot import this ship.

# --- Navigation Map ---
navmap_navprefix=Nav 
navmap_quadranttitle=%s Quadrant
navmap_sectortitle=%s Sector
navmap_universetitle=Sectors
navmap_sectorprefix=Sector : 
navmap_quadrantslabel=Quadrants :
navmap_destinationslabel=Destinations :
navmap_nosectorselected=No sector selected
navmap_traveltomid= travel to 
navmap_unreachablelabel=unreachable
navmap_onejump=1 jump
navmap_jumpssuffix= jumps
navmap_onemorejump= more jump)
navmap_moremorejumps= more jumps)
navmap_needsrefuellinglabel=Needs refuelling
navmap_noinfo=No information available.
navmap_nomissions=No missions.
navmap_missionprefix=Mission 
navmap_jumptoprefix=Jump to 
navmap_systemprefix=System : 
navmap_factionprefix=Faction : 
navmap_baseslabel=Bases : 
navmap_gotoprefix=Go to 
navmap_navmid=, Nav 
navmap_delivercargoprefix=Deliver cargo to 

# --- Nav route plotting ---
# Drawn on the flight plaques: plain ASCII only, no parentheses,
# at most 316 pixels wide.
navroute_plotted=Route: %d jumps to %s
navroute_plottedone=Route: 1 jump to %s
navroute_refuel=Refuel: %d jumps to %s
navroute_refuelone=Refuel: 1 jump to %s
navroute_replanned=New route to %s
navroute_cleared=Route cleared
navroute_here=Already in %s
navroute_nojumpdrive=No jump drive
navroute_unreachable=No route to %s
navroute_selectsystem=Select a system
navroute_nomission=No mission destination
navroute_nomap=Route: no map of %s
navroute_complete=Route complete

# --- Wingman orders ---
# Drawn on the flight plaques: plain ASCII only, no parentheses,
# at most 316 pixels wide.
spaceflight_wing_who=Wing
spaceflight_wing_formup=Forming up
spaceflight_wing_break=Breaking to attack
spaceflight_wing_attacktarget=Attacking your target
spaceflight_wing_helpme=Coming to help
spaceflight_wing_returnbase=Returning to base
spaceflight_wing_radiosilenceon=Radio silence
spaceflight_wing_radiosilenceoff=Radio silence off
spaceflight_wing_status=Armor %d of 100
spaceflight_wing_statusdamaged=Armor %d of 100, damaged
spaceflight_wing_none=No wingmen in flight
spaceflight_wing_notarget=No target
spaceflight_wing_nothostile=Target not hostile
spaceflight_wing_nohelp=No one on you, forming up
spaceflight_wingmenu_formup=Form on me
spaceflight_wingmenu_break=Break, attack
spaceflight_wingmenu_attacktarget=Attack target
spaceflight_wingmenu_helpme=Help me out
spaceflight_wingmenu_status=Status report
spaceflight_wingmenu_returnbase=Return to base
spaceflight_wingmenu_radiosilenceon=Radio silence
spaceflight_wingmenu_radiosilenceoff=End silence

# --- In-flight cockpit HUD and MFDs ---
# Drawn in the cockpit fonts: plain ASCII only.
spaceflight_damagereport=DAMAGE REPORT
spaceflight_subsystem_afterburners=Afterburners
spaceflight_subsystem_generators=Generators
spaceflight_subsystem_jumpdrive=Jump Drive
spaceflight_subsystem_maneuveringjets=Maneuvering Jets
spaceflight_subsystem_shields=Shields
spaceflight_subsystem_targeting=Targeting
spaceflight_subsystem_thrusters=Thrusters
spaceflight_notarget=NO TARGET
spaceflight_unknowntarget=Unknown
spaceflight_commnevermind=Never mind
spaceflight_notargetselected=No target selected.
spaceflight_mfdgunsprefix=G: 
spaceflight_mfdweaponsprefix=W: 
spaceflight_mfdnone=NONE
spaceflight_tractorbeam=Tractor Beam
spaceflight_nomissiles=No Missiles
spaceflight_notorpedoes=No Torpedoes
spaceflight_turretseat=Turret
spaceflight_notavailable=NOT AVAILABLE
spaceflight_missioncargo=Mission Cargo
spaceflight_creditsprefix=CREDITS : 
spaceflight_systemlabel=System
spaceflight_destinationlabel=Destination:
spaceflight_nonelabel=NONE
spaceflight_rangelabel=Range: 
spaceflight_speedtemplate=SET %d  KPS %d
spaceflight_setprefix=SET 
spaceflight_kpsprefix=KPS 
spaceflight_nofuel=No fuel
spaceflight_navpointnear=Navpoint near
spaceflight_hazardnear=Asteroids near
spaceflight_enemynear=Enemy near
spaceflight_receivingmessage=Receiving message
spaceflight_selectdestination=Select a destination
spaceflight_ittsrequirestarget=ITTS requires a target.
spaceflight_jumpdriverequiresnavpoint=Jump drive requires a nav point.

# --- Multiplayer-only flight messages ---
spaceflight_mp_unavailable=Unavailable in multiplayer
spaceflight_mp_autopilotunavailable=Autopilot unavailable
spaceflight_mp_nosuchnavpoint=No such navpoint
spaceflight_mp_noship=No ship
spaceflight_mp_landingunavailable=Landing unavailable

# --- Dodi Duririru flight messages ---
spaceflight_nofirezone=No weapons fire zone
spaceflight_dockingrefused=Docking refused
spaceflight_commrequestlanding=Request landing clearance.
spaceflight_landingcleared=Cleared to land.
spaceflight_landingdenied=Landing denied.
spaceflight_torpedonotdecoded=Torpedo not decoded
spaceflight_missilenotdecoded=Missile not decoded
spaceflight_needlock=Need lock
spaceflight_nomines=No Mines
navmap_basedestroyed= (destroyed)

# --- In-flight mission progress, piracy, service plan, refuel tender, portrait and pilot renaming ---
# The flight texts are drawn on the cockpit message line: plain ASCII only.
spaceflight_missionprogress_complete=%s: Complete
spaceflight_missionprogress_met=Objectives met
spaceflight_missionprogress_metlandat=Objectives met - land at %s
spaceflight_missionprogress_mission=Mission %d - %s
spaceflight_missionprogress_voided=Voided by an Options assist (Invulnerability or Unlimited Ammo)
spaceflight_missionprogress_failed=Mission failed - %s
spaceflight_missionprogress_bonus=Bonus - %s (+%d credits)
spaceflight_missionprogress_bonusmissed=Bonus missed - %s
spaceflight_missionprogress_bounty=Bounty +%d
spaceflight_missionprogress_bountypirate=Bounty +%d, payable at a pirate base
spaceflight_missionprogress_bountycapped=Bounty limit for this flight reached
spaceflight_mining_depleted=Asteroid field depleted
spaceflight_mining_noequipment=No mining equipment aboard
spaceflight_mining_fullstop=Mining needs a full stop
spaceflight_mining_ready=Mining ready: %d pods left
spaceflight_mining_readyone=Mining ready: 1 pod left
spaceflight_mining_worn=Mining equipment worn out
spaceflight_piracy_demand=Drop your cargo. Now.
spaceflight_piracy_comply=All right! Take it and leave us alone!
spaceflight_piracy_run=Not a chance, pirate!
spaceflight_piracy_fight=You picked the wrong freighter.
spaceflight_piracy_standing=Piracy: %s
spaceflight_piracy_witnessed=%s patrol witnessed the demand
spaceflight_piracy_faction_merchant=Merchant
spaceflight_piracy_faction_hunter=Hunter
spaceflight_piracy_faction_coalition=Coalition
spaceflight_piracy_faction_vorrakin=Vorrakin
spaceflight_piracy_faction_militia=Militia
spaceflight_piracy_faction_pirate=Pirate
spaceflight_piracy_faction_quennaridrone=Quennari Drone
spaceflight_piracy_faction_quennariscout=Quennari Scout
spaceflight_piracy_faction_purist=Purist
piracy_guild_title=Merchants' Guild
piracy_guild_revoked=Membership revoked: the merchants count you hostile.
piracy_guild_refused=Membership refused: the merchants count you hostile.
piracy_guild_fenced=Membership revoked: you sold the guild's cargo to a fence.
serviceplan_none=No plan
serviceplan_repair=Repair
serviceplan_rearm=Re-arm
serviceplan_repairrearm=Repair and re-arm
serviceplan_nocharge=No extra charge
serviceplan_perlanding=+%s credits per landing
serviceplan_rowlabel=Plan: %s
serviceplan_changed=Service plan: %s.
serviceplan_button=SERVICE PLAN
serviceplan_title=Service Plan
serviceplan_covers=At every landing, for your ship and your wingmen's ships there.
serviceplan_where=Repairs at every base. Re-arming needs a ship dealer that sells.
serviceplan_prices=The dealer's prices are charged on top of the plan's fee.
serviceplan_short=A part your credits do not cover is skipped and you are told.
serviceplan_currentmark=(current)
serviceplan_repairskipped=Repair skipped: %s credits due, you had %s.
serviceplan_rearmskipped=Re-arm skipped: %s credits due, you had %s.
serviceplan_repairdetail=Due: the %s-credit plan fee and %s credits for repairs to %s. Nothing was repaired.
serviceplan_rearmdetail=Due: the %s-credit plan fee and %s credits for ordnance for %s. Nothing was re-armed.
serviceplan_caption=Service plan: %s
refuel_contact=Fuel Service
refuel_row=Hail to refuel
refuel_tendername=Fuel Tender
refuel_dispatched=Fuel tender on its way: %s credits, about %s seconds.
refuel_arrived=Fuel tender in range. Come to a full stop to refuel.
refuel_started=Refuelling. Hold still for %s seconds.
refuel_aborted=Refuelling stopped. Come to a full stop to refuel.
refuel_complete=Tank full. %s credits charged.
refuel_cancelhostiles=Refuel cancelled: hostile ships nearby.
refuel_cancelleft=Refuel cancelled.
refuel_cancelautopilot=Refuel cancelled: autopilot engaged.
refuel_cancellost=Refuel cancelled: the fuel tender was destroyed.
refuel_cancelgaveup=Refuel cancelled: the fuel tender gave up waiting.
refuel_cancelcredits=Refuel cancelled: %s credits due, you have %s.
refuel_refusedcombat=No fuel tender: you are in combat.
refuel_refusedhostiles=No fuel tender: hostile ships nearby.
refuel_refusedcredits=No fuel tender: %s credits due, you have %s.
refuel_refusednotender=No fuel tender available.
refuel_refusedtankfull=No fuel tender: your tank is full.
refuel_refusedused=No fuel tender: one refuel per flight.
refuel_title=Refuel
refuel_shortline=Refuel refused: %s credits due, you had %s.
refuel_shortdetail=A full tank costs %s credits. No fuel tender was sent.
refuel_shortdetailend=A full tank costs %s credits. The tender left and nothing was charged.
portrait_button=PORTRAIT
portrait_rowlabel=Portrait: %s
portrait_title=Your Portrait
portrait_stockface=Stock face
portrait_stockstate=The original pilot's face
portrait_ok=OK
portrait_previewstock=The stock face, as the original shows it.
portrait_truecolour=true colour at %sx
portrait_palette=matched into the scene's colours
portrait_talksfiles=talks (your %s pictures)
portrait_talksgenerated=talks (generated)
portrait_blinksfile=blinks (your picture)
portrait_blinksgenerated=blinks (generated)
portrait_still=still
portrait_markstooclose=the marks are too close together
portrait_markswarning=marks file ignored: %s
portrait_folder=Folder: %s
portrait_hint=Put PNG or JPEG pictures in the folder, then click REFRESH.
portrait_use=USE
portrait_stock=STOCK FACE
portrait_openfolder=OPEN FOLDER
portrait_refresh=REFRESH
portrait_cancel=CANCEL
portrait_chosen=Your pilot's portrait: %s.
portrait_chosestock=Your pilot shows the stock face.
portrait_notused=Not used: %s
portrait_folderfailed=Could not open the folder: %s
portrait_missingtitle=Portrait not found
portrait_missing=Your portrait %s could not be found; choose it again in the Fleet Selector.
portrait_animate=ANIMATE
portrait_opening=Mouth opening
portrait_mouthwidth=Mouth width
portrait_resetmarks=RESET MARKS
portrait_exportframes=EXPORT FRAMES
portrait_markshint=Click the mouth, right-click an eye; the wheel zooms, a middle drag moves.
portrait_sampleline=I'm looking for work. Anything that pays.
portrait_exported=Frames written as %s.
portrait_exportfailed=Could not write the frames: %s
pilotrename_line=Pilot: %s "%s"
pilotrename_button=RENAME PILOT
pilotrename_title=Rename Pilot
pilotrename_name=Name
pilotrename_callsign=Callsign
pilotrename_rule=Letters and spaces; name up to 17, callsign up to 14.
pilotrename_session=In this session the other pilots know you as %s.
pilotrename_ok=OK
pilotrename_done=Your pilot is now %s "%s".
pilotrename_nameempty=Enter a name.
pilotrename_callsignempty=Enter a callsign.
pilotrename_namelong=The name is longer than 17 characters.
pilotrename_callsignlong=The callsign is longer than 14 characters.
pilotrename_namechar=The name may hold only letters and spaces.
pilotrename_callsignchar=The callsign may hold only letters and spaces.
pilotrename_callsignwingman=A wingman of yours flies as %s.

# --- Conversations ---
conversation_accept=Accept
conversation_reject=Reject

# --- Mode-select splash ---
bootstrap_tessarine=TESSARINE
bootstrap_vowfire=VOW FIRE

# --- Pause overlay ---
# Drawn on the pause plaque in small capitals.
pauseplaque_gamepaused=Game Paused
spaceflight_missilecameraon=Missile Camera On
spaceflight_missilecameraoff=Missile Camera Off
spaceflight_ittsengaged=ITTS Engaged
spaceflight_ittsdisabled=ITTS Disabled
spaceflight_hudauto=AUTO
spaceflight_hudlock=LOCK

# --- Joystick calibration screen ---
calibration_hold_cancel_hint=Tap a button to continue.\nHold a button to cancel.

# --- Options screen ---
# Drawn in the options font: letters, digits and a few signs only.
options_settingslink=Settings

# --- Control wheel and multiplayer chat ---
controlwheel_ring_top=Commands
controlwheel_ring_navigation=Navigation
controlwheel_ring_wingmen=Wingmen
controlwheel_ring_ship=Ship
controlwheel_ring_views=Views
controlwheel_ring_mfd=MFD
controlwheel_ring_weapons=Weapons
controlwheel_ring_gungroups=Gun groups
controlwheel_ring_system=System
controlwheel_ring_services=Services
controlwheel_ring_savelist=Save list
controlwheel_context_flight=In flight
controlwheel_context_base=At the base
controlwheel_context_navmap=Navigation map
controlwheel_context_missioncomputer=Mission computer
controlwheel_context_conversation=Conversation
controlwheel_context_title=Title menu
controlwheel_context_options=Options
controlwheel_context_session=In a session
controlwheel_comms=Comms
controlwheel_autopilot=Autopilot
controlwheel_jump=Jump
controlwheel_navmap=Nav map
controlwheel_land=Land
controlwheel_missionroute=Route to mission
controlwheel_throttlefull=Full throttle
controlwheel_throttlezero=Zero throttle
controlwheel_wingattack=Attack my target
controlwheel_winghelp=Help me out
controlwheel_wingbreak=Break and attack
controlwheel_wingform=Form on my wing
controlwheel_wingstatus=Status report
controlwheel_wingreturn=Return to base
controlwheel_wingsilence=Radio silence
controlwheel_taunt=Taunt target
controlwheel_jettison=Jettison cargo
controlwheel_shieldsup=Shields up
controlwheel_shieldsdown=Shields down
controlwheel_selfdestruct=Self-destruct
controlwheel_viewchase=Chase view
controlwheel_viewtheater=Theater view
controlwheel_viewmissile=Missile camera
controlwheel_viewturret1=Turret 1
controlwheel_viewturret2=Turret 2
controlwheel_viewthirdperson=Third person
controlwheel_hidecockpit=Hide cockpit
controlwheel_togglehud=Cockpit / HUD
controlwheel_pagedamage=Damage report
controlwheel_pagedestination=Destination
controlwheel_pagetarget=Examine target
controlwheel_pagecomms=Communications
controlwheel_pagecargo=Cargo manifest
controlwheel_pageviewobject=View object
controlwheel_pageweapons=Weapons
controlwheel_pageshields=Shields
controlwheel_mfdcycleleft=Cycle left MFD
controlwheel_mfdcycleright=Cycle right MFD
controlwheel_cycleguns=Cycle guns
controlwheel_cycleordnance=Cycle ordnance
controlwheel_ordnanceback=Previous ordnance
controlwheel_countermeasures=Countermeasures
controlwheel_gungroup1=Gun group 1
controlwheel_gungroup2=Gun group 2
controlwheel_gungroup3=Gun group 3
controlwheel_gungroup4=Gun group 4
controlwheel_gungroup5=Gun group 5
controlwheel_gungroup6=Gun group 6
controlwheel_gungroup7=Gun group 7
controlwheel_gungroup8=Gun group 8
controlwheel_locktarget=Lock target
controlwheel_cycletarget=Next target
controlwheel_itts=ITTS
controlwheel_options=Options
controlwheel_pause=Pause
controlwheel_settingsoverlay=Settings overlay
controlwheel_fullscreen=Fullscreen
controlwheel_quittotitle=Quit to title
controlwheel_quit=Quit game
controlwheel_back=Back
controlwheel_closewindow=Close window
controlwheel_nextregion=Next region
controlwheel_previousregion=Previous region
controlwheel_missioncomputer=Mission computer
controlwheel_rightclick=Right click
controlwheel_fleet=Fleet
controlwheel_notifications=Notifications
controlwheel_shipsforsale=Ships for sale
controlwheel_quadrant=Quadrant
controlwheel_missions=Missions
controlwheel_navinfo=Nav info
controlwheel_previous=Previous
controlwheel_homequadrant=Home quadrant
controlwheel_plotroute=Plot route
controlwheel_mcsave=Save
controlwheel_mcload=Load
controlwheel_mcfin=Finances
controlwheel_mcman=Manifest
controlwheel_mcpower=Power off
controlwheel_pageup=Page up
controlwheel_pagedown=Page down
controlwheel_firstpage=First page
controlwheel_lastpage=Last page
controlwheel_deletesave=Delete save
controlwheel_skipline=Skip line
controlwheel_skiptoanswer=Skip to answer
controlwheel_accept=Accept
controlwheel_reject=Reject
controlwheel_commsmore=More
controlwheel_comms_hint=Centre: Never mind
controlwheel_onshow=On show
controlwheel_confirm=Confirm
controlwheel_confirmhint=Hold A on Confirm, or click it
controlwheel_confirmhint_keys=Press Enter on Confirm, or click it
controlwheel_confirmhint_touch=Tap Confirm
controlwheel_paused=Game paused
controlwheel_ask_selfdestruct=Self-destruct?
controlwheel_ask_quittotitle=Quit to the title menu?
controlwheel_ask_quit=Quit the game?
controlwheel_ask_deletesave=Delete this save?
controlwheel_reason_closewindow=Close the window first
controlwheel_reason_jumppoint=Not in a jump point
controlwheel_reason_landingzone=Not in a landing zone
controlwheel_reason_noturret=No such turret
controlwheel_reason_notonthisscreen=Not on this screen
controlwheel_reason_nothingnow=Nothing available now
controlwheel_reason_nocontacts=No one to call
controlwheel_reason_nogungroup=No such gun group
chat_box_all=ALL:
chat_box_system=SYSTEM:
chat_box_whisper=TO %s:
chat_line_whisperfrom=%s whispers: %s
chat_line_whisperto=To %s: %s
chat_refused_rate=Too fast: wait %s s.
chat_refused_muted=Muted: you may chat again in %s s.
chat_refused_toolong=That line is too long for the server.
chat_refused_empty=Nothing to send.
chat_refused_badtext=Nothing in that line can be shown to every pilot.
chat_refused_nosuchpilot=No pilot by that name is on this server.
chat_refused_ambiguous=More than one pilot has that name.
chat_refused_off=Chat is off on this server.
chat_refused_notadmin=Only a server admin may do that.
chat_refused_command=The server does not know that command.
chat_refused_toself=Not on yourself.
chat_refused_muted_long=Muted: you may chat again in %s.
chat_refused_muted_server=Muted by the server.
chat_refused_password=Wrong admin password.
chat_refused_locked=Too many wrong passwords: wait %s s.
chat_refused_noadmin=This server has no admin login.
chat_refused_nosuchban=No ban matches that.
chat_refused_usage=That command needs more. Type /help.
chat_notice_joined=%s joined.
chat_notice_left=%s left.
chat_notice_renamed=Another pilot here has your callsign: you are %s in this session.
chat_notice_muted_you=The server muted you for %s.
chat_notice_unmuted_you=You may chat again.
chat_notice_admin_on=You are logged in as server admin.
chat_notice_admin_off=You are no longer server admin.
chat_notice_pilot_muted=%s is muted for %s.
chat_notice_pilot_unmuted=%s may chat again.
chat_notice_pilot_kicked=%s was kicked from the server.
chat_notice_pilot_banned=%s was banned from the server.
chat_notice_unbanned=The ban of %s is lifted.
chat_admin_mark= (admin)
chat_help_commands=Commands: /all, /sys, /w NAME, /r, /who, /ignore NAME, /unignore NAME.
chat_help_admin=Server admins: /login PASSWORD, /mute NAME TIME, /unmute NAME, /kick NAME, /ban NAME, /unban, /say, /logout.
chat_help_keys=Enter sends, Esc closes, Up and Down recall, Page Up and Page Down scroll, Tab completes a name.
chat_usage_login=Type /login and the server's admin password.
chat_usage_mute=Type /mute, a pilot's name and the minutes (or 90s, 2h), 10 if none.
chat_usage_unmute=Type /unmute and a pilot's name.
chat_usage_kick=Type /kick, a pilot's name and a reason if you like.
chat_usage_ban=Type /ban, a pilot's name and a reason if you like.
chat_usage_unban=Type /unban and the banned callsign or address.
chat_usage_say=Type /say and the server's message.
chat_usage_whisper=Type /w, a pilot's name and your message.
chat_usage_all=Type /all and your message.
chat_usage_system=Type /sys and your message.
chat_usage_reply=Type /r and your reply.
chat_usage_ignore=Type /ignore and a pilot's name.
chat_usage_unignore=Type /unignore and a pilot's name.
chat_unknown_command=Unknown command /%s. Type /help for the commands.
chat_who=Pilots on this server (%d): %s
chat_ignored=Ignoring %s for the rest of this run.
chat_unignored=No longer ignoring %s.
chat_not_ignored=You are not ignoring %s.
chat_ignore_self=You cannot ignore yourself.
chat_no_reply=Nobody has whispered to you yet.
chat_comm_pilot=Pilot %s
chat_comm_send=Send a message

# --- Reference only ---
# These lines are never read. They list the texts that the program matches
# against the stock data; translating them here would change nothing.

# Equipment names of the dealers (labels of OPTIONS\SHIPSTUF.IFF):
#   Laser
#   Mass Driver
#   Meson Blaster
#   Neutron Gun
#   Particle Cannon
#   Tachyon Cannon
#   Ionic Pulse Cannon
#   Plasma Gun
#   Fusion Cannon
#   Missile Launcher
#   Torpedo Launcher
#   Tractor Beam
#   Proton Torpedo
#   DF Missile
#   HS Missile
#   IR Missile
#   FF Missile
#   Shield Generator 1
#   Shield Generator 2
#   Shield Generator 3
#   Shield Generator 4
#   Shield Generator 5
#   Shield Generator 6
#   Shield Generator 7
#   Shield Regenerator
#   Engine Upgrade 1
#   Engine Upgrade 2
#   Engine Upgrade 3
#   Engine Upgrade 4
#   Engine Upgrade 5
#   Engine Upgrade 6
#   Engine Upgrade 7
#   Afterburner
#   Speed Enhancer
#   Thrust Enhancer
#   Tail Turret
#   Top Turret
#   Bottom Turret
#   Plasteel Armor
#   Tungsten Armor
#   Duraplate Armor
#   Gun Cooler
#   Jump Drive
#   Repair Droid
#   Advanced Droid
#   ECM Package 1
#   ECM Package 2
#   ECM Package 3
#   Cargo Expansion

# Software Booth catalogue names (software labels of OPTIONS\SHIPSTUF.IFF):
#   Cressmere Quad.
#   Tavvone Quad.
#   Quillan Quad.
#   Morwen Quad.
#   All Quadrants
#   B.S. Tripwire
#   B.S. E.Y.E.
#   B.S. Omni
#   Vozoze ZI-6
#   Vozoze ZI-6i
#   Huvora AW Inf.
#   Divu Mk I
#   Divu Mk II
#   Divu Mk III

# Interior link labels (region labels of OPTIONS.IFF):
#   Bar
#   Commodity Exchange
#   Mission Computer
#   Landing Pad
#   Merchants' Guild
#   Mercenaries' Guild
#   Ship Dealer
#   Exit
#   Main Concourse
#   Repair and Upgrade
#   Hangar
#   Landing Platform
#   Street Level
#   Library
#   Train to Landing Pad
#   Research Computers
#   Elmwyn Square
#   Train to Elmwyn University
#   Admiral Kessane's Office
#   Hangar Bay
#   Brask Naval Base
#   Examine Derelict Fighter
#   Back to Your Ship
#   Computer
#   Software Booth
#   Pay Homage at Temple Ilvenna
)cat";

const std::size_t kEnglishCatalogTextSize = sizeof(kEnglishCatalogText) - 1;

}  // namespace voidhaul::i18n
