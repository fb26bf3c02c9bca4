#include "formats/texts/i18n_builtin_catalogs.h"

namespace voidhaul::i18n {

// The built-in Spanish catalogue: the same keys as the English one.
const char voidhaul_builtin_i18n_es[] = R"cat(# voidhauler: textos de la interfaz en español
#
# Estos son los textos propios del programa en español, usados cuando el ajuste
# Language es "es". Un archivo voidhauler_es.i18n en la carpeta content/i18n
# de la carpeta personal los sustituye clave a clave.
#
# Una pareja clave=valor por línea; \n dentro de un valor es un salto de línea;
# %d y %s se rellenan en ese orden. Un valor conserva sus espacios, también los
# del final.
#
# Con una edición traducida de los datos originales, las claves cuyo texto inglés
# copia el archivo original muestran el texto propio de esa edición.

# --- La lengua misma ---
language_name=Español

# --- Bolsa de mercancías ---
commodityexchange_price=Precio: 
commodityexchange_cost=Coste: 
commodityexchange_quantity=Cantidad: 
commodityexchange_credits=Créditos: 
commodityexchange_thankyou=Gracias
commodityexchange_nothingtosell=NADA QUE VENDER
commodityexchange_nothingtobuy=NADA QUE COMPRAR
commodityexchange_insufficientcredit=CRÉDITO INSUFICIENTE
commodityexchange_noroomonship=NO CABE EN LA NAVE
commodityexchange_contrabandrefused=CONTRABANDO RECHAZADO
commodityexchange_stolenrefused=AQUÍ NO SE COMPRA MERCANCÍA ROBADA
commodityexchange_hold=Bodega: 

# --- Tienda de software ---
softwarebooth_price=Precio: 
softwarebooth_mode=Modo:
softwarebooth_thankyou=Gracias
softwarebooth_insufficientcredit=CRÉDITO INSUFICIENTE
softwarebooth_modebuy=COMPR
softwarebooth_modesell=VENTA
softwarebooth_moderepair=REPAR
softwarebooth_noroomforitem=NO HAY SITIO
softwarebooth_notvalid=NO VÁLIDO
softwarebooth_nothingtosell=NADA QUE VENDER
softwarebooth_nothingtorepair=NADA QUE REPARAR
softwarebooth_itemrepaired=ARTÍCULO REPARADO
softwarebooth_credits=Créditos: 

# --- Tablón del Gremio de Mercaderes y del de Mercenarios ---
guildboard_welcomemerchant=\n\n\nGracias por visitar\n el Gremio de Mercaderes\n\nElija un\ndisco de misión.\n
guildboard_welcomemercenary=\n\n\nGracias por visitar\n el Gremio de Mercenarios\n\nElija un\ndisco de misión.\n
guildboard_openmercenary=\n\n\nBienvenido al\nGremio de Mercenarios\n\nToque la pantalla\npara activar el ordenador.\n
guildboard_scanningmerchant=\n\nBuscando misiones disponibles en los registros del Gremio de Mercaderes.\n\nEspere, por favor...\n
guildboard_scanningmercenary=\n\nBuscando misiones disponibles en los registros del Gremio de Mercenarios.\n\nEspere, por favor...
guildboard_unavailable=\n\n\nLo sentimos,\nesta misión no está disponible.\n\nPruebe con otro disco.\n\nGracias.
guildboard_nolocalmissions=\n\nLo sentimos,\nno hay misiones\nen este sistema.\n\nUn motor de salto\nle abriría misiones\nen otros sistemas.\n\nGracias.
guildboard_accepted=\n\n\n\nMisión aceptada.\nGracias.
guildboard_joinmerchant=\n\n\nPara recibir misiones,\nantes debe ingresar\nen el Gremio de Mercaderes.\n\nEl maestre del gremio\npuede ayudarle.\n
guildboard_joinmercenary=\n\nLo sentimos.\nAntes debe ingresar\nen el Gremio de Mercenarios.\n\nLa recepcionista\npuede ayudarle.\n
guildboard_schedulefullmerchant=\n\nLo sentimos, según los registros del Gremio de Mercaderes su agenda de misiones ya está completa.\n\nGracias por usar el Gremio de Mercaderes.
guildboard_schedulefullmercenary=\n\nLo sentimos, según los registros del Gremio de Mercenarios su agenda de misiones ya está completa.\n\nGracias por visitar el Gremio de Mercenarios.
guildboard_pagination=(%d de %d)

# --- Máquina de misiones ---
missionterminal_welcome=\n\n\n\nBienvenido a un\nDavav Uvudod Iriridi Rorazez\n\nPara activarlo,\nponga la palma en el\nEscáner de\nReconocimiento.\n
missionterminal_unavailable=\n\n\n\nLo sentimos, pero ahora no tenemos misiones que ofrecer.\n\nVuelva a intentarlo más tarde.\n\nGracias.
missionterminal_accepted=\n\n\n\n\nMisión aceptada.\n\nGracias.
missionterminal_scanning=\n\n\n\nBuscando misiones disponibles en el Sector Corvane.\n\nEspere, por favor...\n
missionterminal_schedulefull=\n\n\n\nLo sentimos, pero según nuestros registros su agenda de misiones ya está completa.\n\nGracias por usar un Davav Uvudod Iriridi Rorazez
missionterminal_availablemissions=Misiones disponibles: %d
missionterminal_currentmission=Misión actual: %d

# --- Intermediario en un bar ---
barfixer_label=Hablar con el desconocido
barfixer_schedulefull=Su agenda de misiones ya está completa.
barfixer_unavailable=Este trabajo ya no se ofrece.

# --- Cliente de un bar (mods de PNJ) ---
barpatron_label=Hablar con el cliente

# --- Categorías de misión, comunes al tablón y a la máquina de misiones ---
missioncategory_patrol=MISIÓN DE PATRULLA
missioncategory_scout=MISIÓN DE RECONOCIMIENTO
missioncategory_defend=MISIÓN DE DEFENSA DE BASE
missioncategory_cargo=MISIÓN DE CARGA
missioncategory_attack=MISIÓN DE ATAQUE
missioncategory_bounty=MISIÓN DE RECOMPENSA
missioncategory_sabotage=MISIÓN DE SABOTAJE
missioncategory_spy=MISIÓN DE ESPIONAJE
missioncategory_smuggle=MISIÓN DE CONTRABANDO

# --- Vendedor de naves ---
vendor_noroomonship=NO CABE EN LA NAVE
vendor_alreadyowned=YA LO TIENE
vendor_nothingtorepair=NADA QUE REPARAR
vendor_nothingtosell=NADA QUE VENDER
vendor_notenoughcredits=CRÉDITOS INSUFICIENTES
vendor_ordnanceloaded=MUNICIÓN CARGADA
vendor_ordnanceremoved=MUNICIÓN RETIRADA
vendor_turretmounted=TORRETA MONTADA
vendor_turretdismounted=TORRETA DESMONTADA
vendor_thankyou=Gracias
vendor_shipsquantity=Naves: 
vendor_quantity=Cantidad: 
vendor_cost=Coste: 
vendor_credits=Créditos: 
vendor_hardpoint_outerport=Babor exterior
vendor_hardpoint_innerport=Babor interior
vendor_hardpoint_innerstarboard=Estribor interior
vendor_hardpoint_outerstarboard=Estribor exterior
vendor_hardpoint_tailturret=Torreta de cola
vendor_hardpoint_topturret=Torreta superior
vendor_hardpoint_bottomturret=Torreta inferior
vendor_hardpoint_turretseat=Torreta
vendor_hardpoint_center=Centro
vendor_salesman_hover=Naves en venta
vendor_transactionaborted=OPERACIÓN CANCELADA
vendor_nevermind=Olvídelo.
vendor_gunammo=Munición
vendor_cargoaboard=CARGA A BORDO
vendor_repaironly=SOLO REPARACIONES
vendor_ship=Nave: 

# --- Ordenador de misiones Ozmir 4000 ---
missioncomputer_basetype_pleasure=Planeta de recreo
missioncomputer_basetype_refinery=Base refinería
missioncomputer_basetype_mining=Base minera
missioncomputer_basetype_agricultural=Planeta agrícola
missioncomputer_basetype_pirate=Base pirata
missioncomputer_basetype_derelict=Abandonada
missioncomputer_basetype_university=Planeta universitario
missioncomputer_basetype_government=Base gubernamental
missioncomputer_basetype_industrial=Base industrial
missioncomputer_basetype_military=Base estelar militar
missioncomputer_derelictname=Abandonada
missioncomputer_location=POSICIÓN:
missioncomputer_system=SISTEMA:
missioncomputer_quadrant=CUADRANTE:
missioncomputer_unknown=Desconocido
missioncomputer_ready=¡LISTO!
missioncomputer_mission=Misión %d de %d:
missioncomputer_missiontextnotfound_prefix=(código 
missioncomputer_missiontextnotfound_suffix= -- no se encontró el texto de la misión)
missioncomputer_nomissions=Sin misiones.
missioncomputer_missionstodate=Misiones hasta hoy: %d
missioncomputer_bonus=Objetivos extra: hasta %d créditos más.
missioncomputer_killstodate=Derribos hasta hoy: %d
missioncomputer_cashlabel=Dinero:
missioncomputer_shiplabel=Nave:
missioncomputer_killbreakdown=Derribos por bando:
missioncomputer_totallabel=Total:
missioncomputer_bountieslabel=Recompensas:
missioncomputer_piracydemands=Exigencias:
missioncomputer_piracyfenced=Vendido a peristas:
missioncomputer_hostiletag=H
missioncomputer_neutraltag=N
missioncomputer_friendlytag=A
missioncomputer_spaceleft=Espacio libre: %d
missioncomputer_hiddenleft=Oculto libre: %d
missioncomputer_nocargo=Sin carga.
missioncomputer_cargopage=Carga, página %d de %d:
missioncomputer_loadgame=Cargar partida:
missioncomputer_savegameas=Guardar partida como:
missioncomputer_registerline1=Registre su nuevo
missioncomputer_registerline2=   Ozmir 4000
missioncomputer_entername=Nombre:
missioncomputer_entercallsign=Indicativo:
missioncomputer_savenotfound=Partida no encontrada.
missioncomputer_savedamaged=La partida está dañada.
missioncomputer_importline1=¿Cargar una nave
missioncomputer_importline2=antigua de Tessarine?
missioncomputer_yeskey=S
missioncomputer_nokey=N
missioncomputer_importfailed=No se puede importar esta nave.

# --- Mapa de navegación ---
navmap_navprefix=Nav 
navmap_quadranttitle=Cuadrante %s
navmap_sectortitle=Sector %s
navmap_universetitle=Sectores
navmap_sectorprefix=Sector : 
navmap_quadrantslabel=Cuadrantes :
navmap_destinationslabel=Destinos :
navmap_nosectorselected=Ningún sector elegido
navmap_traveltomid= viaje a 
navmap_unreachablelabel=inalcanzable
navmap_onejump=1 salto
navmap_jumpssuffix= saltos
navmap_onemorejump= salto más)
navmap_moremorejumps= saltos más)
navmap_needsrefuellinglabel=Necesita repostar
navmap_noinfo=No hay información.
navmap_nomissions=Sin misiones.
navmap_missionprefix=Misión 
navmap_jumptoprefix=Salto a 
navmap_systemprefix=Sistema : 
navmap_factionprefix=Facción : 
navmap_baseslabel=Bases : 
navmap_gotoprefix=Ir a 
navmap_navmid=, Nav 
navmap_delivercargoprefix=Entregar carga en 

# --- Trazado de rutas ---
navroute_plotted=Ruta: %d saltos a %s
navroute_plottedone=Ruta: 1 salto a %s
navroute_refuel=Repostar: %d saltos a %s
navroute_refuelone=Repostar: 1 salto a %s
navroute_replanned=Nueva ruta a %s
navroute_cleared=Ruta borrada
navroute_here=Ya en %s
navroute_nojumpdrive=Sin motor de salto
navroute_unreachable=No hay ruta a %s
navroute_selectsystem=Elija un sistema
navroute_nomission=Sin destino de mision
navroute_nomap=Ruta: sin mapa de %s
navroute_complete=Ruta completada

# --- Órdenes a los escoltas ---
spaceflight_wing_who=Ala
spaceflight_wing_formup=En formacion
spaceflight_wing_break=Rompiendo para atacar
spaceflight_wing_attacktarget=Atacando su objetivo
spaceflight_wing_helpme=Voy a ayudarle
spaceflight_wing_returnbase=Volviendo a la base
spaceflight_wing_radiosilenceon=Silencio de radio
spaceflight_wing_radiosilenceoff=Fin del silencio de radio
spaceflight_wing_status=Blindaje %d de 100
spaceflight_wing_statusdamaged=Blindaje %d de 100, con danos
spaceflight_wing_none=Ningun escolta en vuelo
spaceflight_wing_notarget=Sin objetivo
spaceflight_wing_nothostile=Objetivo no hostil
spaceflight_wing_nohelp=Nadie le persigue, en formacion
spaceflight_wingmenu_formup=Formen conmigo
spaceflight_wingmenu_break=Rompan, ataquen
spaceflight_wingmenu_attacktarget=Ataquen objetivo
spaceflight_wingmenu_helpme=Ayudenme
spaceflight_wingmenu_status=Informe de estado
spaceflight_wingmenu_returnbase=Vuelvan a la base
spaceflight_wingmenu_radiosilenceon=Silencio de radio
spaceflight_wingmenu_radiosilenceoff=Fin del silencio

# --- HUD y MFD de la cabina en vuelo ---
spaceflight_damagereport=INFORME DE DANOS
spaceflight_subsystem_afterburners=Posquemadores
spaceflight_subsystem_generators=Generadores
spaceflight_subsystem_jumpdrive=Motor de salto
spaceflight_subsystem_maneuveringjets=Toberas de maniobra
spaceflight_subsystem_shields=Escudos
spaceflight_subsystem_targeting=Punteria
spaceflight_subsystem_thrusters=Propulsores
spaceflight_notarget=SIN OBJETIVO
spaceflight_unknowntarget=Desconocido
spaceflight_commnevermind=Olvidelo
spaceflight_notargetselected=Ningun objetivo elegido.
spaceflight_mfdgunsprefix=C: 
spaceflight_mfdweaponsprefix=A: 
spaceflight_mfdnone=NADA
spaceflight_tractorbeam=Rayo tractor
spaceflight_nomissiles=Sin misiles
spaceflight_notorpedoes=Sin torpedos
spaceflight_turretseat=Torreta
spaceflight_notavailable=NO DISPONIBLE
spaceflight_missioncargo=Carga de mision
spaceflight_creditsprefix=CREDITOS : 
spaceflight_systemlabel=Sistema
spaceflight_destinationlabel=Destino:
spaceflight_nonelabel=NINGUNO
spaceflight_rangelabel=Distancia: 
spaceflight_speedtemplate=FIJ %d  KPS %d
spaceflight_setprefix=FIJ 
spaceflight_kpsprefix=KPS 
spaceflight_nofuel=Sin combustible
spaceflight_navpointnear=Punto nav cerca
spaceflight_hazardnear=Asteroides cerca
spaceflight_enemynear=Enemigo cerca
spaceflight_receivingmessage=Recibiendo mensaje
spaceflight_selectdestination=Elija un destino
spaceflight_ittsrequirestarget=El ITTS necesita un objetivo.
spaceflight_jumpdriverequiresnavpoint=El motor de salto necesita un punto nav.

# --- Mensajes de vuelo solo en multijugador ---
spaceflight_mp_unavailable=No disponible en multijugador
spaceflight_mp_autopilotunavailable=Piloto automatico no disponible
spaceflight_mp_nosuchnavpoint=No existe ese punto nav
spaceflight_mp_noship=Sin nave
spaceflight_mp_landingunavailable=Aterrizaje no disponible

# --- Mensajes de vuelo de Dodi Duririru ---
spaceflight_nofirezone=Zona sin disparos
spaceflight_dockingrefused=Atraque denegado
spaceflight_commrequestlanding=Solicito permiso para aterrizar.
spaceflight_landingcleared=Autorizado para aterrizar.
spaceflight_landingdenied=Aterrizaje denegado.
spaceflight_torpedonotdecoded=Torpedo no descifrado
spaceflight_missilenotdecoded=Misil no descifrado
spaceflight_needlock=Falta fijar blanco
spaceflight_nomines=Sin minas
navmap_basedestroyed= (destruida)

# --- Progreso de misiones en vuelo, piratería, plan de servicio, nave cisterna, retrato y cambio de nombre del piloto ---
spaceflight_missionprogress_complete=%s: completado
spaceflight_missionprogress_met=Objetivos cumplidos
spaceflight_missionprogress_metlandat=Objetivos cumplidos - aterrice en %s
spaceflight_missionprogress_mission=Mision %d - %s
spaceflight_missionprogress_voided=Anulada por una ayuda de Opciones (Invulnerabilidad o Municion ilimitada)
spaceflight_missionprogress_failed=Mision fallida - %s
spaceflight_missionprogress_bonus=Extra - %s (+%d creditos)
spaceflight_missionprogress_bonusmissed=Extra perdido - %s
spaceflight_missionprogress_bounty=Recompensa +%d
spaceflight_missionprogress_bountypirate=Recompensa +%d, se cobra en una base pirata
spaceflight_missionprogress_bountycapped=Limite de recompensas de este vuelo alcanzado
spaceflight_mining_depleted=Campo de asteroides agotado
spaceflight_mining_noequipment=No lleva equipo de mineria
spaceflight_mining_fullstop=La mineria exige detenerse del todo
spaceflight_mining_ready=Mineria lista: quedan %d capsulas
spaceflight_mining_readyone=Mineria lista: queda 1 capsula
spaceflight_mining_worn=Equipo de mineria gastado
spaceflight_piracy_demand=Suelta la carga. Ya.
spaceflight_piracy_comply=Vale! Llevatela y dejanos en paz!
spaceflight_piracy_run=Ni lo suenes, pirata!
spaceflight_piracy_fight=Te has equivocado de carguero.
spaceflight_piracy_standing=Pirateria: %s
spaceflight_piracy_witnessed=Una patrulla %s vio la exigencia
spaceflight_piracy_faction_merchant=Mercader
spaceflight_piracy_faction_hunter=Cazador
spaceflight_piracy_faction_coalition=Coalicion
spaceflight_piracy_faction_vorrakin=Vorrakin
spaceflight_piracy_faction_militia=Milicia
spaceflight_piracy_faction_pirate=Pirata
spaceflight_piracy_faction_quennaridrone=Dron quennari
spaceflight_piracy_faction_quennariscout=Explorador quennari
spaceflight_piracy_faction_purist=Purista
piracy_guild_title=Gremio de Mercaderes
piracy_guild_revoked=Afiliación retirada: los mercaderes le consideran hostil.
piracy_guild_refused=Afiliación denegada: los mercaderes le consideran hostil.
piracy_guild_fenced=Afiliación retirada: vendió la carga del gremio a un perista.
serviceplan_none=Sin plan
serviceplan_repair=Reparación
serviceplan_rearm=Rearme
serviceplan_repairrearm=Reparación y rearme
serviceplan_nocharge=Sin coste adicional
serviceplan_perlanding=+%s créditos por aterrizaje
serviceplan_rowlabel=Plan: %s
serviceplan_changed=Plan de servicio: %s.
serviceplan_button=PLAN DE SERVICIO
serviceplan_title=Plan de servicio
serviceplan_covers=En cada aterrizaje, para su nave y las de sus escoltas que estén allí.
serviceplan_where=Reparaciones en todas las bases. El rearme necesita un vendedor de naves que venda munición.
serviceplan_prices=Los precios del vendedor se cobran además de la cuota del plan.
serviceplan_short=Lo que sus créditos no cubran se omite y se le avisa.
serviceplan_currentmark=(actual)
serviceplan_repairskipped=Reparación omitida: se debían %s créditos, tenía %s.
serviceplan_rearmskipped=Rearme omitido: se debían %s créditos, tenía %s.
serviceplan_repairdetail=Debido: la cuota del plan de %s créditos y %s créditos por reparar %s. No se reparó nada.
serviceplan_rearmdetail=Debido: la cuota del plan de %s créditos y %s créditos de munición para %s. No se rearmó nada.
serviceplan_caption=Plan de servicio: %s
refuel_contact=Servicio de combustible
refuel_row=Llamar para repostar
refuel_tendername=Nave cisterna
refuel_dispatched=Nave cisterna en camino: %s créditos, unos %s segundos.
refuel_arrived=Nave cisterna a su alcance. Deténgase del todo para repostar.
refuel_started=Repostando. No se mueva durante %s segundos.
refuel_aborted=Repostaje interrumpido. Deténgase del todo para repostar.
refuel_complete=Depósito lleno. Cobrados %s créditos.
refuel_cancelhostiles=Repostaje cancelado: naves hostiles cerca.
refuel_cancelleft=Repostaje cancelado.
refuel_cancelautopilot=Repostaje cancelado: piloto automático activado.
refuel_cancellost=Repostaje cancelado: la nave cisterna fue destruida.
refuel_cancelgaveup=Repostaje cancelado: la nave cisterna se cansó de esperar.
refuel_cancelcredits=Repostaje cancelado: se deben %s créditos, tiene %s.
refuel_refusedcombat=Sin nave cisterna: está en combate.
refuel_refusedhostiles=Sin nave cisterna: naves hostiles cerca.
refuel_refusedcredits=Sin nave cisterna: se deben %s créditos, tiene %s.
refuel_refusednotender=No hay nave cisterna disponible.
refuel_refusedtankfull=Sin nave cisterna: su depósito está lleno.
refuel_refusedused=Sin nave cisterna: un repostaje por vuelo.
refuel_title=Repostar
refuel_shortline=Repostaje denegado: se debían %s créditos, tenía %s.
refuel_shortdetail=Un depósito lleno cuesta %s créditos. No se envió ninguna nave cisterna.
refuel_shortdetailend=Un depósito lleno cuesta %s créditos. La nave cisterna se fue y no se cobró nada.
portrait_button=RETRATO
portrait_rowlabel=Retrato: %s
portrait_title=Su retrato
portrait_stockface=Cara original
portrait_stockstate=La cara del piloto original
portrait_ok=ACEPTAR
portrait_previewstock=La cara original, tal como la muestra el juego.
portrait_truecolour=color real a %sx
portrait_palette=ajustado a los colores de la escena
portrait_talksfiles=habla (sus %s imágenes)
portrait_talksgenerated=habla (generado)
portrait_blinksfile=parpadea (su imagen)
portrait_blinksgenerated=parpadea (generado)
portrait_still=fijo
portrait_markstooclose=las marcas están demasiado juntas
portrait_markswarning=archivo de marcas ignorado: %s
portrait_folder=Carpeta: %s
portrait_hint=Ponga imágenes PNG o JPEG en la carpeta y pulse ACTUALIZAR.
portrait_use=USAR
portrait_stock=CARA ORIGINAL
portrait_openfolder=ABRIR CARPETA
portrait_refresh=ACTUALIZAR
portrait_cancel=CANCELAR
portrait_chosen=Retrato de su piloto: %s.
portrait_chosestock=Su piloto lleva la cara original.
portrait_notused=No usado: %s
portrait_folderfailed=No se pudo abrir la carpeta: %s
portrait_missingtitle=Retrato no encontrado
portrait_missing=No se encontró su retrato %s; vuelva a elegirlo en el Selector de flota.
portrait_animate=ANIMAR
portrait_opening=Apertura de la boca
portrait_mouthwidth=Anchura de la boca
portrait_resetmarks=REINICIAR MARCAS
portrait_exportframes=EXPORTAR FOTOGRAMAS
portrait_markshint=Pulse en la boca, con el botón derecho en un ojo; la rueda amplía, arrastrar con el botón central desplaza.
portrait_sampleline=Busco trabajo. Cualquier cosa que pague.
portrait_exported=Fotogramas guardados como %s.
portrait_exportfailed=No se pudieron guardar los fotogramas: %s
pilotrename_line=Piloto: %s "%s"
pilotrename_button=RENOMBRAR PILOTO
pilotrename_title=Renombrar piloto
pilotrename_name=Nombre
pilotrename_callsign=Indicativo
pilotrename_rule=Letras y espacios; nombre hasta 17, indicativo hasta 14.
pilotrename_session=En esta sesión los demás pilotos le conocen como %s.
pilotrename_ok=ACEPTAR
pilotrename_done=Su piloto ahora es %s "%s".
pilotrename_nameempty=Escriba un nombre.
pilotrename_callsignempty=Escriba un indicativo.
pilotrename_namelong=El nombre tiene más de 17 caracteres.
pilotrename_callsignlong=El indicativo tiene más de 14 caracteres.
pilotrename_namechar=El nombre solo puede tener letras y espacios.
pilotrename_callsignchar=El indicativo solo puede tener letras y espacios.
pilotrename_callsignwingman=Uno de sus escoltas vuela como %s.

# --- Conversaciones ---
conversation_accept=Aceptar
conversation_reject=Rechazar

# --- Pantalla de elección de modo ---
bootstrap_tessarine=TESSARINE
bootstrap_vowfire=VOW FIRE

# --- Pausa ---
pauseplaque_gamepaused=Juego en pausa
spaceflight_missilecameraon=Camara de misil activada
spaceflight_missilecameraoff=Camara de misil desactivada
spaceflight_ittsengaged=ITTS activado
spaceflight_ittsdisabled=ITTS desactivado
spaceflight_hudauto=AUTO
spaceflight_hudlock=FIJO

# --- Calibración del joystick ---
calibration_hold_cancel_hint=Pulse un botón para seguir.\nMantenga un botón para cancelar.

# --- Pantalla de opciones ---
options_settingslink=Ajustes

# --- Rueda de control y chat multijugador ---
controlwheel_ring_top=Órdenes
controlwheel_ring_navigation=Navegación
controlwheel_ring_wingmen=Escoltas
controlwheel_ring_ship=Nave
controlwheel_ring_views=Vistas
controlwheel_ring_mfd=MFD
controlwheel_ring_weapons=Armas
controlwheel_ring_gungroups=Grupos de cañones
controlwheel_ring_system=Sistema
controlwheel_ring_services=Servicios
controlwheel_ring_savelist=Partidas guardadas
controlwheel_context_flight=En vuelo
controlwheel_context_base=En la base
controlwheel_context_navmap=Mapa de navegación
controlwheel_context_missioncomputer=Ordenador de misiones
controlwheel_context_conversation=Conversación
controlwheel_context_title=Menú principal
controlwheel_context_options=Opciones
controlwheel_context_session=En una sesión
controlwheel_comms=Comunicaciones
controlwheel_autopilot=Piloto automático
controlwheel_jump=Saltar
controlwheel_navmap=Mapa nav
controlwheel_land=Aterrizar
controlwheel_missionroute=Ruta a la misión
controlwheel_throttlefull=Gases a fondo
controlwheel_throttlezero=Gases a cero
controlwheel_wingattack=Ataquen mi objetivo
controlwheel_winghelp=Ayúdenme
controlwheel_wingbreak=Rompan y ataquen
controlwheel_wingform=Formen conmigo
controlwheel_wingstatus=Informe de estado
controlwheel_wingreturn=Vuelvan a la base
controlwheel_wingsilence=Silencio de radio
controlwheel_taunt=Provocar al objetivo
controlwheel_jettison=Soltar la carga
controlwheel_shieldsup=Escudos arriba
controlwheel_shieldsdown=Escudos abajo
controlwheel_selfdestruct=Autodestrucción
controlwheel_viewchase=Vista de persecución
controlwheel_viewtheater=Vista de teatro
controlwheel_viewmissile=Cámara de misil
controlwheel_viewturret1=Torreta 1
controlwheel_viewturret2=Torreta 2
controlwheel_viewthirdperson=Tercera persona
controlwheel_hidecockpit=Ocultar cabina
controlwheel_togglehud=Cabina / HUD
controlwheel_pagedamage=Informe de daños
controlwheel_pagedestination=Destino
controlwheel_pagetarget=Examinar objetivo
controlwheel_pagecomms=Comunicaciones
controlwheel_pagecargo=Manifiesto de carga
controlwheel_pageviewobject=Ver objeto
controlwheel_pageweapons=Armas
controlwheel_pageshields=Escudos
controlwheel_mfdcycleleft=Cambiar MFD izquierdo
controlwheel_mfdcycleright=Cambiar MFD derecho
controlwheel_cycleguns=Cambiar cañones
controlwheel_cycleordnance=Cambiar munición
controlwheel_ordnanceback=Munición anterior
controlwheel_countermeasures=Contramedidas
controlwheel_gungroup1=Grupo de cañones 1
controlwheel_gungroup2=Grupo de cañones 2
controlwheel_gungroup3=Grupo de cañones 3
controlwheel_gungroup4=Grupo de cañones 4
controlwheel_gungroup5=Grupo de cañones 5
controlwheel_gungroup6=Grupo de cañones 6
controlwheel_gungroup7=Grupo de cañones 7
controlwheel_gungroup8=Grupo de cañones 8
controlwheel_locktarget=Fijar objetivo
controlwheel_cycletarget=Siguiente objetivo
controlwheel_itts=ITTS
controlwheel_options=Opciones
controlwheel_pause=Pausa
controlwheel_settingsoverlay=Panel de ajustes
controlwheel_fullscreen=Pantalla completa
controlwheel_quittotitle=Salir al menú
controlwheel_quit=Salir del juego
controlwheel_back=Atrás
controlwheel_closewindow=Cerrar ventana
controlwheel_nextregion=Siguiente zona
controlwheel_previousregion=Zona anterior
controlwheel_missioncomputer=Ordenador de misiones
controlwheel_rightclick=Clic derecho
controlwheel_fleet=Flota
controlwheel_notifications=Avisos
controlwheel_shipsforsale=Naves en venta
controlwheel_quadrant=Cuadrante
controlwheel_missions=Misiones
controlwheel_navinfo=Info nav
controlwheel_previous=Anterior
controlwheel_homequadrant=Cuadrante actual
controlwheel_plotroute=Trazar ruta
controlwheel_mcsave=Guardar
controlwheel_mcload=Cargar
controlwheel_mcfin=Finanzas
controlwheel_mcman=Manifiesto
controlwheel_mcpower=Apagar
controlwheel_pageup=Página arriba
controlwheel_pagedown=Página abajo
controlwheel_firstpage=Primera página
controlwheel_lastpage=Última página
controlwheel_deletesave=Borrar partida
controlwheel_skipline=Saltar frase
controlwheel_skiptoanswer=Ir a la respuesta
controlwheel_accept=Aceptar
controlwheel_reject=Rechazar
controlwheel_commsmore=Más
controlwheel_comms_hint=Centro: Olvídelo
controlwheel_onshow=En pantalla
controlwheel_confirm=Confirmar
controlwheel_confirmhint=Mantenga A sobre Confirmar, o haga clic
controlwheel_confirmhint_keys=Pulse Intro sobre Confirmar, o haga clic
controlwheel_confirmhint_touch=Toque Confirmar
controlwheel_paused=Juego en pausa
controlwheel_ask_selfdestruct=¿Autodestruirse?
controlwheel_ask_quittotitle=¿Salir al menú principal?
controlwheel_ask_quit=¿Salir del juego?
controlwheel_ask_deletesave=¿Borrar esta partida?
controlwheel_reason_closewindow=Cierre antes la ventana
controlwheel_reason_jumppoint=No está en un punto de salto
controlwheel_reason_landingzone=No está en una zona de aterrizaje
controlwheel_reason_noturret=No existe esa torreta
controlwheel_reason_notonthisscreen=No en esta pantalla
controlwheel_reason_nothingnow=Nada disponible ahora
controlwheel_reason_nocontacts=Nadie a quien llamar
controlwheel_reason_nogungroup=No existe ese grupo de cañones
chat_box_all=TODOS:
chat_box_system=SISTEMA:
chat_box_whisper=A %s:
chat_line_whisperfrom=%s susurra: %s
chat_line_whisperto=A %s: %s
chat_refused_rate=Demasiado rápido: espere %s s.
chat_refused_muted=Silenciado: podrá volver a hablar en %s s.
chat_refused_toolong=Esa línea es demasiado larga para el servidor.
chat_refused_empty=Nada que enviar.
chat_refused_badtext=Nada de esa línea se puede mostrar a todos los pilotos.
chat_refused_nosuchpilot=No hay ningún piloto con ese nombre en este servidor.
chat_refused_ambiguous=Hay más de un piloto con ese nombre.
chat_refused_off=El chat está desactivado en este servidor.
chat_refused_notadmin=Solo un administrador del servidor puede hacer eso.
chat_refused_command=El servidor no conoce esa orden.
chat_refused_toself=No sobre usted mismo.
chat_refused_muted_long=Silenciado: podrá volver a hablar en %s.
chat_refused_muted_server=Silenciado por el servidor.
chat_refused_password=Contraseña de administrador incorrecta.
chat_refused_locked=Demasiadas contraseñas incorrectas: espere %s s.
chat_refused_noadmin=Este servidor no tiene acceso de administrador.
chat_refused_nosuchban=Ningún veto coincide con eso.
chat_refused_usage=A esa orden le falta algo. Escriba /help.
chat_notice_joined=%s ha entrado.
chat_notice_left=%s se ha ido.
chat_notice_renamed=Otro piloto de aquí tiene su indicativo: en esta sesión usted es %s.
chat_notice_muted_you=El servidor le ha silenciado durante %s.
chat_notice_unmuted_you=Ya puede volver a hablar.
chat_notice_admin_on=Ha entrado como administrador del servidor.
chat_notice_admin_off=Ya no es administrador del servidor.
chat_notice_pilot_muted=%s está silenciado durante %s.
chat_notice_pilot_unmuted=%s ya puede volver a hablar.
chat_notice_pilot_kicked=%s ha sido expulsado del servidor.
chat_notice_pilot_banned=%s ha sido vetado en el servidor.
chat_notice_unbanned=Se ha levantado el veto de %s.
chat_admin_mark= (admin)
chat_help_commands=Órdenes: /all, /sys, /w NOMBRE, /r, /who, /ignore NOMBRE, /unignore NOMBRE.
chat_help_admin=Administradores: /login CONTRASEÑA, /mute NOMBRE TIEMPO, /unmute NOMBRE, /kick NOMBRE, /ban NOMBRE, /unban, /say, /logout.
chat_help_keys=Intro envía, Esc cierra, Arriba y Abajo recuerdan, Re Pág y Av Pág desplazan, Tab completa un nombre.
chat_usage_login=Escriba /login y la contraseña de administrador del servidor.
chat_usage_mute=Escriba /mute, el nombre de un piloto y los minutos (o 90s, 2h), 10 si no indica nada.
chat_usage_unmute=Escriba /unmute y el nombre de un piloto.
chat_usage_kick=Escriba /kick, el nombre de un piloto y, si quiere, un motivo.
chat_usage_ban=Escriba /ban, el nombre de un piloto y, si quiere, un motivo.
chat_usage_unban=Escriba /unban y el indicativo o la dirección vetados.
chat_usage_say=Escriba /say y el mensaje del servidor.
chat_usage_whisper=Escriba /w, el nombre de un piloto y su mensaje.
chat_usage_all=Escriba /all y su mensaje.
chat_usage_system=Escriba /sys y su mensaje.
chat_usage_reply=Escriba /r y su respuesta.
chat_usage_ignore=Escriba /ignore y el nombre de un piloto.
chat_usage_unignore=Escriba /unignore y el nombre de un piloto.
chat_unknown_command=Orden desconocida /%s. Escriba /help para ver las órdenes.
chat_who=Pilotos en este servidor (%d): %s
chat_ignored=Ignorando a %s hasta el final de esta partida.
chat_unignored=Ya no ignora a %s.
chat_not_ignored=No está ignorando a %s.
chat_ignore_self=No puede ignorarse a sí mismo.
chat_no_reply=Nadie le ha susurrado todavía.
chat_comm_pilot=Piloto %s
chat_comm_send=Enviar un mensaje
)cat";

const std::size_t voidhaul_builtin_i18n_es_size = sizeof(voidhaul_builtin_i18n_es) - 1;

}  // namespace voidhaul::i18n
