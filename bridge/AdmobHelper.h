#pragma once
// The game's requests to its host activity. Each method calls one static Java method of the class
// `HostActivityClassName` through the engine's JNI facility: look the method up, skip the call if
// the host has no such method, call it, release the class reference. Main thread only; nothing is
// cached between calls.
class AdmobHelper {
  public:
    AdmobHelper() = delete;

    // ---- what the scenes call ----
    static void exitDialog();             // "extiDialog" ()V: the host's exit dialog
    static void keybackNativeAdDialog();  // ()V: back-key dialog; leaving calls KeybackCalled
    static void getScale_View();          // "getScaleLevel" ()F: the answer goes to scale_view
    static void showAdFullScreen();       // "showFullAd" ()V
    static void showVideo();              // "displayVideoAds" ()V
    static void hint_rewarded();          // "callRewardedVideo" ()V: a reward calls callCppMethod
    static void AppLovin_FullAd();        // ()V
    static void rateUs();                 // ()V
    static void RateUS_PopUp();           // ()V
    static void moreGames();              // ()V
    static void shareApp();               // ()V
    static void ShareFb();                // "shareFb" ()V
    static void shareTwitter();           // ()V

    // The view scales the game takes from its host; any other answer is ignored (keep polling).
    static constexpr float kMinViewScale = 0.25f, kMaxViewScale = 2.0f;
    static bool usable_view_scale(float s) { return s >= kMinViewScale && s <= kMaxViewScale; }

    // ---- the rest of the host's interface ----
    static void nativeAdDialog();
    static void game1_link();  // "Game_1_clicked" ... "Game_5_clicked"
    static void game2_link();
    static void game3_link();
    static void game4_link();
    static void game5_link();
    static void isDataConnection();  // the Java method returns nothing
    static void hideAd();
    static void showAd();
    static void Prealod_fullad();
    static void MORE_GAME_BUTTON();
    static void game_desc();
    static void playphone_showLederBoard();
    static void playphone_submitscore();
    static void SHOW_CHARTBOOST_FULLSCREEN();      // "showChartboost_FULLAD"
    static void SHOW_SHARTBOOST_MOREAPP();         // "showChartboost_MOREAPP"
    static void SHOW_SHARTBOOST_VIDEO_ADD();       // also "showChartboost_MOREAPP"
    static void SHOW_SHARTBOOST_REWARDED_VIDEO();  // "showChartboost_VIDEOADD"
    static void SHOW_ADCOLONY_REWARDED_VIDEO();    // "Adcolony_V4V_Video"
    static void APPNEXT_VIDEO_AD();
    static void LeaderBoard();                                    // "viewBoard"
    static void viewBoard();                                      // "showLeaderBoard"
    static bool isSignedIn();                                     // calls "isSignedIn" ()V and answers false
    static void signIn();                                         // "gameServicesSignIn"
    static void signOut();                                        // "gameServicesSignOut"
    static void submitScore(long score);                          // "Submit_Score" (J)V
    static void unlockAchievement(char const* id);                // ()V: the id is not passed on
    static void incrementAchievement(char const* id, int steps);  // ()V: neither is passed on
    static void showAchievements();
    static void showLeaderboards();               // "showLeaderBoard"
    static void showLeaderboard(char const* id);  // "showLeaderboard" ()V: the id is not passed on
};
