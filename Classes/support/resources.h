/*
 * Shared spellings for the pictures, sheets, fonts and data files, so that a renamed file is
 * changed in one place. A value built on a kPlist prefix has the form under which ImageManager
 * registers frames, and is found only after load_plist has run with exactly that sheet path. The
 * rest are plain paths, or pieces of names that the user of the constant completes. Some values
 * are built from earlier ones, so the order of the declarations matters.
 */
#pragma once
// Names of the game's pictures, sheets and fonts. The kPlist... values are sheet prefixes: the sheet
// path and "::", ready to take a frame name.

#include <string>

// load_plist adds the "::" itself, so it takes the path without it: loading "plist/garage.plist"
// registers a frame a.png as "plist/garage.plist::a.png", which is this prefix plus the frame
// name.
inline const std::string kPlistGarage = "plist/garage.plist::";
inline const std::string kPlistExplosions = "plist/explosions.plist::";
inline const std::string kPlistCreep = "plist/creep.plist::";
inline const std::string kPlistTower = "plist/towers.plist::";
inline const std::string kPlistMapscene = "plist/mapscene.plist::";
inline const std::string kPlistGamescene = "plist/gamescene.plist::";
inline const std::string kPlistInterface = "plist/interface.plist::";

inline const std::string kFontButtons = "fonts/buttons.fnt";
inline const std::string kFontNumbers = "fonts/numbers0.fnt";
// The same file as kFontArial below: a change to it shows under both names. To restyle one alone,
// point its constant at another file.
inline const std::string kFontInfoTable = "fonts/4.fnt";
inline const std::string kFontArialBig = "fonts/5.fnt";
inline const std::string kFontArial = "fonts/4.fnt";
inline const std::string kFontArialSmall = "fonts/smalltext.fnt";

inline const std::string kPathCreepCatalogue = "ini/creeps.xml";
inline const std::string kPathTowerCatalogue = "ini/towers.xml";
// An image file of its own: with no "::" in the name it matches no registered frame, and
// ImageManager opens it as a file.
inline const std::string kPathMainBG = "images/mainScene/bg.jpg";
inline const std::string kPathMainName = "images/mainScene/name.png";
// The closing slash belongs to the value, since the names below are joined on directly. It must
// stay above them, because they read it while they are being initialised.
inline const std::string kPathMap2_directory = "images/mapScene2/";
inline const std::string kPathMap2_frame = kPathMap2_directory + "frame.png";
inline const std::string kPathMap2_bg = kPathMap2_directory + "bg.jpg";
inline const std::string kPathMap2_grid = kPathMap2_directory + "grid.png";
// The two ends of a file name, without the directory. With a 3 between them they make
// "country3.png".
inline const std::string kPathMap2_country_prefix = "country";
inline const std::string kPathMap2_country_postfix = ".png";
// A path cut short: the part that tells one location from another and the file ending still have
// to be added.
inline const std::string kPathMap2_xmlLocations_prefix = "ini/maps/locations/location";

inline const std::string kPathStar1 = kPlistInterface + "star_1.png";
inline const std::string kPathStar2 = kPlistInterface + "star_2.png";
inline const std::string kPathStar3 = kPlistInterface + "star_3.png";
inline const std::string kFrameInfomainBG = kPlistInterface + "infomain.png";
// Unlike the buttons below, this pair has no sheet prefix. Registered names contain "::", so
// neither is found as a frame until a prefix is put in front.
inline const std::string kButtonIdButtonMainPlayNormal = "button_main_play_normal.png";
inline const std::string kButtonIdButtonMainPlaySelect = "button_main_play_selected.png";
inline const std::string kPathButtonMenuNormal = kPlistInterface + "button_normal.png";
// The second name of a pair cannot be worked out from the first: here it ends in "selected2", for
// the settings button in "1". That is why each is spelled out.
inline const std::string kPathButtonMenuSelect = kPlistInterface + "button_selected2.png";
inline const std::string kPathButtonSettingsNormal = kPlistInterface + "settings0.png";
inline const std::string kPathButtonSettingsSelect = kPlistInterface + "settings1.png";
inline const std::string kPathButtonPauseNormal = kPlistInterface + "pause0.png";
inline const std::string kPathButtonPauseSelect = kPlistInterface + "pause1.png";
inline const std::string kPathButtonRateFastNormal = kPlistInterface + "ratefast0.png";
inline const std::string kPathButtonRateFastSelect = kPlistInterface + "ratefast1.png";
// The last digit is the state, as in ratefast0 and ratefast1 above: "30" reads as 3 and 0, not
// thirty.
inline const std::string kPathButtonRateFast3Normal = kPlistInterface + "ratefast30.png";
inline const std::string kPathButtonRateFast3Select = kPlistInterface + "ratefast31.png";
inline const std::string kPathButtonRateNormalNormal = kPlistInterface + "ratenormal0.png";
inline const std::string kPathButtonRateNormalSelect = kPlistInterface + "ratenormal1.png";
// Each switch has an on button and an off button, and each button two pictures, N and S. A menu
// shows the button that matches the stored switch.
inline const std::string kPathButtonSoundOnN = kPlistInterface + "but_sound_on.png";
inline const std::string kPathButtonSoundOnS = kPlistInterface + "but_sound_on_selected.png";
inline const std::string kPathButtonSoundOffN = kPlistInterface + "but_sound_off.png";
inline const std::string kPathButtonSoundOffS = kPlistInterface + "but_sound_off_selected.png";
inline const std::string kPathButtonMusicOnN = kPlistInterface + "but_music_on.png";
inline const std::string kPathButtonMusicOnS = kPlistInterface + "but_music_on_selected.png";
inline const std::string kPathButtonMusicOffN = kPlistInterface + "but_music_off.png";
inline const std::string kPathButtonMusicOffS = kPlistInterface + "but_music_off_selected.png";
inline const std::string kPathButtonClose = kPlistInterface + "button_close.png";
inline const std::string kPathButtonInfo = kPlistInterface + "button_info.png";
inline const std::string kPathButtonScrollLeftNormal = kPlistInterface + "button_left_normal.png";
inline const std::string kPathButtonScrollLeftSelected = kPlistInterface + "button_left_selected.png";
// The scroll buttons have a third picture, for the disabled state, which the other buttons here
// lack.
inline const std::string kPathButtonScrollLeftDisabled = kPlistInterface + "button_left_disabled.png";
inline const std::string kPathButtonScrollRightNormal = kPlistInterface + "button_right_normal.png";
inline const std::string kPathButtonScrollRightSelected = kPlistInterface + "button_right_selected.png";
inline const std::string kPathButtonScrollRightDisabled = kPlistInterface + "button_right_disabled.png";
// Comes from the creep sheet, unlike its neighbours, so that sheet must be loaded too.
inline const std::string kPathOutcryCloud = kPlistCreep + "cloud.png";
// Not a folder but the start of frame names in the interface sheet. As a createAnimation prefix
// with number 1 and ".png" it gives "plist/interface.plist::money1.png".
inline const std::string kPathIconMoneyAnimationDirectory = kPlistInterface + "money";
inline const std::string kPathIconHeart = kPlistInterface + "heart.png";
inline const std::string kPathIconHeartCardiogram = kPlistInterface + "heart2.png";
inline const std::string kPathIconWave = kPlistInterface + "wavearrow.png";
inline const std::string kPathIconCartridge = kPlistInterface + "cartridge.png";
inline const std::string kPathIconRouteMarkerBlue = kPlistInterface + "route_marker_blue.png";
inline const std::string kPathIconRouteMarkerYellow = kPlistInterface + "route_marker_yellow.png";
// A separate file, not a frame. The capital G in the folder name counts where the file system
// tells case apart.
inline const std::string kPathGameInterfacePanel = "images/GameScene/interface_bg.jpg";
// Ends in a slash, so a file name can be added directly.
inline const std::string kPathSound = "audio/sounds_ogg/";
