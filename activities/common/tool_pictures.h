#pragma once
// Where the working part of a tool picture lies, so that a scene places the picture and its effect
// where the tool acts. The pictures are the asset pack's (assets/src/scenes/, sizes in
// assets/sizes/); these numbers must follow them.

namespace activities {

// The hand shower of the hair spa and the underarm care, "face_spa_Shower_Use.png" (200 x 390):
// held at its grip, it rinses 150 window units above the finger, and its rose aims the water at
// that point. The water ("shower_particle.plist") is a child of the picture, born at the middle
// of the rose's face and turned from the file's downward fall to the rose's aim.
inline constexpr float kShowerGripX = 0.9f, kShowerGripY = 0.2f;  // anchor of the picture
inline constexpr float kShowerWaterX = 96, kShowerWaterY = 312;   // in the picture's own units
inline constexpr float kShowerWaterTurn = -39;                    // degrees, clockwise positive

}  // namespace activities
