#include "bridge/AdmobHelper.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "app/game_state.h"
#include "engine/jni.h"
#include "engine/log.h"

namespace {

// Java method name and JNI signature of one host method.
struct HostMethod {
    const char* name;
    const char* sig;
};

// Look up, skip if missing, call, release the class reference. The answer is empty when the
// method is missing or raised an exception.
std::optional<engine::jni::Value> call_host(HostMethod m,
                                            std::initializer_list<engine::jni::Value> args = {}) {
    engine::jni::StaticMethod method =
        engine::jni::find_static_method(HostActivityClassName ? HostActivityClassName : "", m.name, m.sig);
    if (!method) return std::nullopt;
    engine::jni::Value v = method.call(args);
    bool ok = method.last_call_ok();
    method.release();
    if (!ok) return std::nullopt;
    return v;
}

constexpr const char* kVoid = "()V";

}  // namespace

// The methods without arguments or answer: one table row each.
#define GP_HOST_VOID(method, java_name) \
    void AdmobHelper::method() { call_host({java_name, kVoid}); }

GP_HOST_VOID(exitDialog, "extiDialog")
GP_HOST_VOID(keybackNativeAdDialog, "keybackNativeAdDialog")
GP_HOST_VOID(showAdFullScreen, "showFullAd")
GP_HOST_VOID(showVideo, "displayVideoAds")
GP_HOST_VOID(hint_rewarded, "callRewardedVideo")
GP_HOST_VOID(AppLovin_FullAd, "AppLovin_FullAd")
GP_HOST_VOID(rateUs, "rateUs")
GP_HOST_VOID(RateUS_PopUp, "RateUS_PopUp")
GP_HOST_VOID(moreGames, "moreGames")
GP_HOST_VOID(shareApp, "shareApp")
GP_HOST_VOID(ShareFb, "shareFb")
GP_HOST_VOID(shareTwitter, "shareTwitter")

GP_HOST_VOID(nativeAdDialog, "nativeAdDialog")
GP_HOST_VOID(game1_link, "Game_1_clicked")
GP_HOST_VOID(game2_link, "Game_2_clicked")
GP_HOST_VOID(game3_link, "Game_3_clicked")
GP_HOST_VOID(game4_link, "Game_4_clicked")
GP_HOST_VOID(game5_link, "Game_5_clicked")
GP_HOST_VOID(isDataConnection, "isDataConnection")
GP_HOST_VOID(hideAd, "hideAd")
GP_HOST_VOID(showAd, "showAd")
GP_HOST_VOID(Prealod_fullad, "Prealod_fullad")
GP_HOST_VOID(MORE_GAME_BUTTON, "MORE_GAME_BUTTON")
GP_HOST_VOID(game_desc, "game_desc")
GP_HOST_VOID(playphone_showLederBoard, "playphone_showLederBoard")
GP_HOST_VOID(playphone_submitscore, "playphone_submitscore")
GP_HOST_VOID(SHOW_CHARTBOOST_FULLSCREEN, "showChartboost_FULLAD")
GP_HOST_VOID(SHOW_SHARTBOOST_MOREAPP, "showChartboost_MOREAPP")
GP_HOST_VOID(SHOW_SHARTBOOST_VIDEO_ADD, "showChartboost_MOREAPP")
GP_HOST_VOID(SHOW_SHARTBOOST_REWARDED_VIDEO, "showChartboost_VIDEOADD")
GP_HOST_VOID(SHOW_ADCOLONY_REWARDED_VIDEO, "Adcolony_V4V_Video")
GP_HOST_VOID(APPNEXT_VIDEO_AD, "APPNEXT_VIDEO_AD")
GP_HOST_VOID(LeaderBoard, "viewBoard")
GP_HOST_VOID(viewBoard, "showLeaderBoard")
GP_HOST_VOID(signIn, "gameServicesSignIn")
GP_HOST_VOID(signOut, "gameServicesSignOut")
GP_HOST_VOID(showAchievements, "showAchievements")
GP_HOST_VOID(showLeaderboards, "showLeaderBoard")

#undef GP_HOST_VOID

void AdmobHelper::getScale_View() {
    std::optional<engine::jni::Value> v = call_host({"getScaleLevel", "()F"});
    // A host without the method, or one that failed, leaves the scale as it was (1.0: keep
    // asking). A scale outside a sane range (not a number, zero or below, far too small or too
    // large) would fold the scene away, flip it or blow it up, so it is ignored the same way.
    const float* f = v ? std::get_if<float>(&*v) : nullptr;
    if (!f) return;
    if (!usable_view_scale(*f)) {
        engine::log_once("bad-scale", "host answered view scale %g; ignored", static_cast<double>(*f));
        return;
    }
    scale_view = *f;
}

bool AdmobHelper::isSignedIn() {
    // The host's method answers nothing; the game always takes "not signed in".
    call_host({"isSignedIn", kVoid});
    return false;
}

void AdmobHelper::submitScore(long score) {
    call_host({"Submit_Score", "(J)V"}, {static_cast<int64_t>(score)});
}

void AdmobHelper::unlockAchievement(char const*) { call_host({"unlockAchievement", kVoid}); }

void AdmobHelper::incrementAchievement(char const*, int) { call_host({"incrementAchievement", kVoid}); }

void AdmobHelper::showLeaderboard(char const*) { call_host({"showLeaderboard", kVoid}); }
