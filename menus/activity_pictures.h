#pragma once
// The pictures each activity's scene loads as it is built, so the activity selection can have
// them decoded in the second between the card's tap and the activity opening (the frame that
// builds the activity then only lays it out); and those of the scenes on the way to it. A test
// builds every one of these scenes and checks its list.
#include <string>
#include <vector>

namespace menus {

// The activities' scene classes in the order of the selection's pages.
const std::vector<std::string>& activity_classes();

// The pictures the scene `scene_class` loads while it is built, with the choices carried now;
// empty for any other class.
std::vector<std::string> activity_pictures(const std::string& scene_class);

// The same for the scenes of the way in as well (the loading screen, the main menu, the
// activity selection), which have theirs decoded while the scene before them still shows: the
// launch for the first scene, the loading screen for the main menu, the main menu for the
// selection.
std::vector<std::string> scene_pictures(const std::string& scene_class);

}  // namespace menus
