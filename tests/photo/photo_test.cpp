// The photo studio played the way a child would: through the activity selection with the choices
// made earlier, backdrops, captures with and without the settings panel open, the popup.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "engine/director.h"
#include "engine/jni.h"
#include "engine/log.h"
#include "engine/main_thread.h"
#include "engine/recorder.h"
#include "engine/save_worker.h"
#include "harness.h"
#include "menus/Setting_Playarea.h"
#include "menus/level_screen.h"
#include "photo/photo_view_playarea.h"

namespace {

using Worn = photo_view_playarea::Worn;

constexpr float kCamera[] = {85, 750};
constexpr float kBackdrop[] = {85, 550};
constexpr float kClose[] = {610, 950};
constexpr float kSettings[] = {60, 960};

// A picture file read back as RGBA, rows top first.
class Picture {
  public:
    explicit Picture(const std::string& path) {
        if (SDL_Surface* raw = IMG_Load(path.c_str())) {
            alpha_ = raw->format->Amask != 0;
            s_ = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Picture() {
        if (s_) SDL_FreeSurface(s_);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    bool ok() const { return s_ != nullptr; }
    bool has_alpha() const { return alpha_; }
    int width() const { return s_ ? s_->w : 0; }
    int height() const { return s_ ? s_->h : 0; }
    // The pixel under a design point of a full-screen picture (origin bottom-left).
    engine::Color4B at(float x, float y) const {
        const int px = static_cast<int>(x), py = std::min(s_->h - 1, s_->h - static_cast<int>(y));
        const auto* p = static_cast<const uint8_t*>(s_->pixels) + py * s_->pitch + px * 4;
        return engine::Color4B(p[0], p[1], p[2], p[3]);
    }

    // Every pixel, RGBA, top row first (what RenderTexture::read_pixels gives).
    std::vector<uint8_t> rgba() const {
        std::vector<uint8_t> px;
        for (int y = 0; s_ && y < s_->h; ++y) {
            const auto* row = static_cast<const uint8_t*>(s_->pixels) + y * s_->pitch;
            px.insert(px.end(), row, row + s_->w * 4);
        }
        return px;
    }

  private:
    SDL_Surface* s_ = nullptr;
    bool alpha_ = false;
};

// A file's bytes; empty when it cannot be read (missing, a folder).
std::string media_file(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return {};
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool same(engine::Color4B a, engine::Color4B b, int tol = 3) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol &&
           std::abs(a.a - b.a) <= tol;
}

class PhotoStudio : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_game_state();
        h_ = std::make_unique<gp::Harness>();
    }
    void TearDown() override {
        h_.reset();
        engine::jni::clear_registry();
        reset_game_state();
    }

    // Opens the activity selection, pages to `page` and taps its card; one second later the
    // activity runs (or, where it is not part of this build, the selection stays).
    void pick_page(int page) {
        h_->run_scene(level_screen::createScene());
        h_->frames(2);
        for (int i = 0; i < page; ++i) {
            h_->tap(700, 220);
            h_->advance(0.6);
        }
        h_->tap(384, 512);
        h_->advance(1.1);
    }
    // The studio through the selection, as a child reaches it.
    photo_view_playarea* open_studio() {
        pick_page(6);
        h_->clear_trace();
        return studio();
    }
    photo_view_playarea* studio() const {
        engine::Scene* s = engine::Director::get().running_scene();
        if (!s || s->children().empty()) return nullptr;
        return dynamic_cast<photo_view_playarea*>(s->children().front());
    }
    void tap(const float (&p)[2]) {
        h_->tap(p[0], p[1]);
        h_->frames(1);
    }
    int sounds(const std::string& file) const { return static_cast<int>(h_->count("sound", "file", file)); }
    int host_calls(const std::string& method) const {
        return static_cast<int>(h_->count("host", "method", method));
    }
    // Waits for the capture to be written and its result to reach the main thread.
    void wait_for_save() {
        engine::save_worker::finish();
        h_->frames(1);
    }
    // Frames drawn as a window draws them, so that the studio has its still picture.
    void drawn_frames(int n) {
        for (int i = 0; i < n; ++i) {
            h_->frames(1);
            engine::Director::get().render();
        }
    }
    // The camera tapped in a studio where the stars of a backdrop change still drift: the capture
    // comes from the still picture. The capture as read back at once, in the capture's frame.
    std::vector<uint8_t> capture_while_stars_drift(photo_view_playarea* s) {
        tap(kBackdrop);
        drawn_frames(60);
        const int from_still = engine::Director::get().renderer()->recorder()->captures_from_still();
        h_->down(kCamera[0], kCamera[1]);
        h_->frames(1);
        h_->up(kCamera[0], kCamera[1]);
        EXPECT_EQ(engine::Director::get().renderer()->recorder()->captures_from_still(), from_still + 1);
        return s->capture_texture->read_pixels();
    }
    std::string saved_path() const { return h_->data_dir() + "/" + photo_view_playarea::kCaptureFile; }
    std::string asset(const std::string& file) const { return h_->asset_dir() + "/" + file; }
    size_t count_pictures(const char* file) const { return h_->find_all_pictures(file).size(); }

    std::unique_ptr<gp::Harness> h_;
};

std::vector<std::string> worn_pictures(const photo_view_playarea* s) {
    std::vector<std::string> out;
    for (const engine::Sprite* l : s->layers) out.push_back(l->picture());
    return out;
}

}  // namespace

TEST_F(PhotoStudio, AFreshLaunchShowsTheDefaultLookAndAClosedPopup) {
    photo_view_playarea* s = open_studio();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(worn_pictures(s),
              (std::vector<std::string>{"Dress_I Pad Size.png", "dress_Eye-White-Part.png", "Lence-1_Use.png",
                                        "dress_Character.png", "Eye-Shadow-1_Use.png", "Eye Lash 1_Use.png",
                                        "Blusher-1_Use.png", "Lips 1_Use.png", "Shoe 1_use.png",
                                        "Dress 1_Use.png", "Neckless-1_Use.png", "Braclate 1_Use.png",
                                        "Hair-2_Use.png", "Earing-1_Use.png"}));
    EXPECT_FLOAT_EQ(s->layers[Worn::kLips]->scale_x(), 0.25f);
    EXPECT_EQ(s->layers[Worn::kEarring]->local_z_order(), 10);
    ASSERT_NE(Setting_Playarea1, nullptr);
    EXPECT_EQ(Setting_Playarea1->parent(), s);
    EXPECT_EQ(Setting_Playarea1->local_z_order(), 10);
    // The popup comes after the panel at the same z, so it is above it once it opens.
    EXPECT_EQ(s->popup->local_z_order(), 10);
    EXPECT_EQ(s->children().back(), s->popup);
    EXPECT_FLOAT_EQ(s->popup->scale_x(), 0.0f);
    EXPECT_EQ(count_pictures("IPhone_6S_Rose_Gold.png"), 0u);
}

TEST_F(PhotoStudio, ShowsTheMakeupAndDressCarriedThroughTheSelection) {
    makeup_set = 2;
    change_lips = 1, lips_count = 5;
    change_lence = 1, lence_count = 10;  // item 10 is item 10, not the default
    change_dress = 1, dress_count = 4;
    change_shoes = 1, shoes_count = 2;
    change_hair = 1, hair_count = 10;
    pick_page(5);  // the girl dress-up carries the makeup
    photo_view_playarea* s = open_studio();
    ASSERT_NE(s, nullptr);
    const auto worn = worn_pictures(s);
    EXPECT_EQ(worn[Worn::kLips], "Lips 5_Use.png");
    EXPECT_EQ(worn[Worn::kLens], "Lence-10_Use.png");
    EXPECT_EQ(worn[Worn::kDress], "Dress 4_Use.png");
    EXPECT_EQ(worn[Worn::kShoes], "Shoe 2_use.png");
    EXPECT_EQ(worn[Worn::kHair], "Hair-10_Use.png");
    // What was never chosen keeps its default.
    EXPECT_EQ(worn[Worn::kBlush], "Blusher-1_Use.png");
    EXPECT_EQ(worn[Worn::kEarring], "Earing-1_Use.png");
    EXPECT_EQ(h_->find_picture("Lence-10_Use.png"), s->layers[Worn::kLens]);
}

TEST_F(PhotoStudio, BackdropsRunOneToFiveAndStartAgainAtOne) {
    photo_view_playarea* s = open_studio();
    ASSERT_NE(s, nullptr);
    const engine::Vec2 at = s->layers[Worn::kBackground]->position();
    std::vector<std::string> shown;
    for (int i = 0; i < 6; ++i) {
        tap(kBackdrop);
        shown.push_back(s->layers[Worn::kBackground]->picture());
        // Touches stay off for 0.8 s: a tap now does nothing.
        tap(kBackdrop);
        EXPECT_EQ(sounds("texture_change.mp3"), i + 1);
        h_->advance(0.8);
        EXPECT_FLOAT_EQ(s->bg_button->scale_x(), 0.9f) << "the button shrinks once, at the first tap";
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Main-BG-1.png", "Main-BG-2.png", "Main-BG-3.png",
                                               "Main-BG-4.png", "Main-BG-5.png", "Main-BG-1.png"}));
    EXPECT_EQ(s->layers[Worn::kBackground]->position(), at);
    EXPECT_FLOAT_EQ(s->layers[Worn::kBackground]->scale_x(), 1.0f);
    EXPECT_EQ(h_->count("particle"), 6u);
}

TEST_F(PhotoStudio, ACaptureWithThePanelOpenFoldsItInAndLeavesTheControlsOutOfThePicture) {
    photo_view_playarea* s = open_studio();
    ASSERT_NE(s, nullptr);
    tap(kSettings);
    h_->advance(1.2);
    ASSERT_TRUE(Setting_Playarea1->is_open());
    const gp::Image screen = h_->capture();

    tap(kCamera);
    EXPECT_FALSE(Setting_Playarea1->is_open());
    EXPECT_EQ(host_calls("showFullAd"), 1);
    EXPECT_EQ(sounds("camera_Click.wav"), 1);
    // The controls are back on screen after the capture.
    EXPECT_TRUE(s->camera_button->is_visible());
    EXPECT_TRUE(s->bg_button->is_visible());
    EXPECT_TRUE(Setting_Playarea1->is_visible());
    wait_for_save();
    ASSERT_EQ(h_->count("saved"), 1u);

    Picture saved(saved_path());
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(saved.width(), 768);
    EXPECT_EQ(saved.height(), 1024);
    EXPECT_TRUE(saved.has_alpha());
    Picture backdrop(asset("Dress_I Pad Size.png"));
    ASSERT_TRUE(backdrop.ok());
    // Where the camera, the backdrop button and the panel's settings button stood, the picture
    // shows the backdrop behind them; on screen they covered it.
    const float where[][2] = {{85, 750}, {85, 550}, {60, 960}};
    for (const auto& p : where) {
        EXPECT_TRUE(same(saved.at(p[0], p[1]), backdrop.at(p[0], p[1]))) << p[0] << "," << p[1];
        EXPECT_FALSE(same(screen.at(p[0], p[1]), backdrop.at(p[0], p[1]))) << p[0] << "," << p[1];
    }
    // The girl is in the picture as she was on screen.
    const float girl[][2] = {{397, 451}, {420, 905}, {462, 139}};
    for (const auto& p : girl)
        EXPECT_TRUE(same(saved.at(p[0], p[1]), screen.at(p[0], p[1]), 4)) << p[0] << "," << p[1];
}

TEST_F(PhotoStudio, ThePopupOpensHalfASecondAfterTheCameraAndSwallowsTapsOnceOpen) {
    photo_view_playarea* s = open_studio();
    ASSERT_NE(s, nullptr);
    tap(kCamera);
    // For the first half second the studio still reacts.
    h_->advance(0.2);
    tap(kBackdrop);
    EXPECT_EQ(s->layers[Worn::kBackground]->picture(), "Main-BG-1.png");
    h_->advance(0.15);
    EXPECT_FLOAT_EQ(s->popup->scale_x(), 0.0f);
    ASSERT_NE(s->preview, nullptr);
    EXPECT_TRUE(s->preview->is_flipped_y());
    EXPECT_FLOAT_EQ(s->preview->scale_x(), 0.5f);
    EXPECT_FLOAT_EQ(s->preview->scale_y(), 0.68f);
    // Then over, under and to full size, 0.2 s each.
    h_->advance(0.35);
    EXPECT_GT(s->popup->scale_x(), 1.0f);
    h_->advance(0.2);
    EXPECT_LT(s->popup->scale_x(), 1.0f);
    h_->advance(0.3);
    EXPECT_FLOAT_EQ(s->popup->scale_x(), 1.0f);

    // Open: the dimming keeps every tap off the studio.
    tap(kCamera);
    tap(kBackdrop);
    EXPECT_EQ(sounds("camera_Click.wav"), 1);
    EXPECT_EQ(s->layers[Worn::kBackground]->picture(), "Main-BG-1.png");
    // The share buttons call the host.
    tap({260, 280});
    tap({510, 280});
    EXPECT_EQ(host_calls("shareFb"), 1);
    EXPECT_EQ(host_calls("shareTwitter"), 1);
    EXPECT_EQ(sounds("click.mp3"), 2);
    // The menu button leaves for the activity selection.
    tap({100, 900});
    EXPECT_EQ(h_->last("scene")["class"].as_string(), "level_screen");
}

TEST_F(PhotoStudio, CloseAndCaptureAgainShowsOneFrameAndOverwritesThePicture) {
    photo_view_playarea* s = open_studio();
    ASSERT_NE(s, nullptr);
    tap(kCamera);
    h_->advance(1.2);
    tap(kClose);
    // Closed: preview and frame gone, the dimming transparent, the popup back at scale 0.
    EXPECT_EQ(count_pictures("IPhone_6S_Rose_Gold.png"), 0u);
    EXPECT_EQ(s->preview, nullptr);
    EXPECT_EQ(s->dimming->opacity(), 0);
    h_->advance(0.7);
    EXPECT_FLOAT_EQ(s->popup->scale_x(), 0.0f);
    wait_for_save();
    Picture first(saved_path());
    ASSERT_TRUE(first.ok());

    tap(kBackdrop);
    h_->advance(0.9);
    tap(kCamera);
    h_->advance(1.2);
    EXPECT_EQ(count_pictures("IPhone_6S_Rose_Gold.png"), 1u);
    EXPECT_FLOAT_EQ(s->popup->scale_x(), 1.0f);
    // The earlier dimming item stays, transparent, under the new one.
    EXPECT_EQ(count_pictures("black_bg.png"), 2u);
    wait_for_save();
    EXPECT_EQ(h_->count("saved"), 2u);
    Picture second(saved_path());
    Picture garden(asset("Main-BG-1.png"));
    ASSERT_TRUE(second.ok() && garden.ok());
    EXPECT_TRUE(same(second.at(85, 750), garden.at(85, 750)));
    EXPECT_FALSE(same(first.at(85, 750), second.at(85, 750)));
}

// A share tapped while the picture is still being written goes to the host once it is in the
// file, and the host finds the new picture there, not the one before; when it cannot be written
// (the file's place taken by a folder) the popup says so and nothing is shared, then or later.
TEST_F(PhotoStudio, ASharesGoesOutOnlyOnceTheNewPictureIsInTheFile) {
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "the save fails" : "the save is written");
        photo_view_playarea* s = open_studio();
        ASSERT_NE(s, nullptr);
        // A first picture in the file, then another backdrop for the second.
        tap(kCamera);
        h_->advance(1.2);
        tap(kClose);
        h_->advance(0.7);
        wait_for_save();
        const std::string before = media_file(saved_path());
        ASSERT_FALSE(before.empty());
        if (fails) {
            std::filesystem::remove(saved_path());
            std::filesystem::create_directory(saved_path());
        }
        tap(kBackdrop);
        h_->advance(0.9);

        struct Shared {
            size_t saved_before;  // "saved" events when the host was called
            std::string file;     // the file as the host found it
        };
        std::vector<Shared> shared;
        engine::jni::register_method(HostActivityClassName, "shareFb", "()V",
                                     [&](const std::vector<engine::jni::Value>&) -> engine::jni::Value {
                                         shared.push_back({h_->count("saved"), media_file(saved_path())});
                                         return {};
                                     });
        h_->clear_trace();
        tap(kCamera);
        h_->advance(0.68);  // the popup is open; the picture is not written yet
        ASSERT_GT(s->popup->scale_x(), 1.0f);
        ASSERT_EQ(h_->count("saved") + h_->count("save_failed"), 0u);
        tap({260, 280});
        EXPECT_EQ(sounds("click.mp3"), 1);
        EXPECT_TRUE(shared.empty()) << "shared before the picture was written";
        h_->advance(1.0);
        if (!fails) {
            ASSERT_EQ(shared.size(), 1u);
            EXPECT_EQ(shared[0].saved_before, 1u);
            EXPECT_TRUE(shared[0].file == media_file(saved_path())) << "not the picture written";
            EXPECT_TRUE(shared[0].file != before) << "the host was handed the picture before";
            EXPECT_EQ(s->not_saved_line, nullptr);
        } else {
            EXPECT_EQ(h_->count("save_failed"), 1u);
            EXPECT_TRUE(shared.empty());
            ASSERT_NE(s->not_saved_line, nullptr);
            EXPECT_EQ(s->not_saved_line->text(), photo_view_playarea::kNotSavedText);
            EXPECT_EQ(s->not_saved_line->parent(), s->popup);
            tap({260, 280});  // tapped again once the popup says so
            EXPECT_TRUE(shared.empty());
            tap(kClose);
            EXPECT_EQ(s->not_saved_line, nullptr);
            std::filesystem::remove(saved_path());
        }
        engine::jni::unregister_method(HostActivityClassName, "shareFb");
        h_.reset();
        reset_game_state();
        h_ = std::make_unique<gp::Harness>();
    }
}

TEST_F(PhotoStudio, ASecondCameraTapWhileThePopupWaitsLeavesOneFrameBehind) {
    photo_view_playarea* s = open_studio();
    ASSERT_NE(s, nullptr);
    tap(kCamera);
    h_->advance(0.3);
    tap(kCamera);
    h_->advance(1.2);
    EXPECT_EQ(sounds("camera_Click.wav"), 2);
    EXPECT_EQ(count_pictures("IPhone_6S_Rose_Gold.png"), 1u);
    EXPECT_EQ(h_->find_all([](engine::Node& n) {
                    return n.type_name() == std::string("Sprite") &&
                           static_cast<engine::Sprite&>(n).is_flipped_y();
                }).size(),
              1u);
    tap(kClose);
    EXPECT_EQ(count_pictures("IPhone_6S_Rose_Gold.png"), 0u);
    wait_for_save();
    EXPECT_EQ(h_->count("saved"), 2u);
}

// A photo taken in the window says where it went (the writable folder: on a desktop under
// ~/.local/share/glimmer_parlour), and a photo that could not be written says so.
TEST_F(PhotoStudio, TakingAPhotoPrintsWhereItIsSaved) {
    struct Case {
        const char* name;
        bool blocked;  // a folder stands where the picture would go
        const char* says;
    };
    for (const Case c : {Case{"saved", false, "saved "}, Case{"blocked", true, "could not save "}}) {
        SCOPED_TRACE(c.name);
        if (c.blocked) {  // a new game for the second case
            TearDown();
            SetUp();
        }
        photo_view_playarea* s = open_studio();
        ASSERT_NE(s, nullptr);
        if (c.blocked) std::filesystem::create_directories(saved_path());
        engine::set_log_quiet(false);
        testing::internal::CaptureStderr();
        tap(kCamera);
        wait_for_save();
        const std::string said = testing::internal::GetCapturedStderr();
        engine::set_log_quiet(true);
        EXPECT_EQ(h_->count(c.blocked ? "save_failed" : "saved"), 1u);
        EXPECT_NE(said.find(std::string(c.says) + saved_path()), std::string::npos) << said;
    }
}

TEST_F(PhotoStudio, TwoCameraTapsWithinTheWaitDimTheStudioOnceAndClosingUndimsIt) {
    photo_view_playarea* s = open_studio();
    ASSERT_NE(s, nullptr);
    // A spot of the wardrobe beside the phone frame, away from every popup button.
    auto wardrobe = [&] { return h_->pixel(60, 300); };
    const engine::Color4B undimmed = wardrobe();
    tap(kCamera);
    h_->advance(1.2);
    const engine::Color4B dimmed = wardrobe();
    ASSERT_FALSE(same(dimmed, undimmed, 20));
    tap(kClose);
    h_->advance(0.7);

    // Captures taken at once, in the wait, and again after closing: every popup dims the studio
    // as the first did, and closed it shows the studio as before.
    for (const double second_tap_after : {0.3, 0.0}) {
        SCOPED_TRACE(second_tap_after > 0 ? "two taps within the wait" : "one tap");
        tap(kCamera);
        if (second_tap_after > 0) {
            h_->advance(second_tap_after);
            tap(kCamera);
        }
        h_->advance(1.2);
        EXPECT_TRUE(same(wardrobe(), dimmed)) << "one popup, one dimming";
        tap(kClose);
        h_->advance(0.7);
        EXPECT_FLOAT_EQ(s->popup->scale_x(), 0.0f);
    }
    EXPECT_TRUE(same(wardrobe(), undimmed));
}

TEST_F(PhotoStudio, TheSavedPictureIsTheCaptureAsTakenThoughItIsReadBackOverTheNextFrames) {
    photo_view_playarea* s = open_studio();
    ASSERT_NE(s, nullptr);
    const std::vector<uint8_t> taken = capture_while_stars_drift(s);
    drawn_frames(1);
    EXPECT_EQ(h_->count("saved"), 0u) << "read back in the capture's own frame";
    drawn_frames(40);  // the stars go on drifting; the popup opens
    wait_for_save();
    ASSERT_EQ(h_->count("saved"), 1u);
    EXPECT_TRUE(Picture(saved_path()).rgba() == taken);
}

TEST_F(PhotoStudio, LeavingBeforeThePictureIsReadBackStillSavesIt) {
    photo_view_playarea* s = open_studio();
    ASSERT_NE(s, nullptr);
    const std::vector<uint8_t> taken = capture_while_stars_drift(s);
    h_->key_back();
    drawn_frames(60);
    EXPECT_EQ(h_->last("scene")["class"].as_string(), "level_screen");
    wait_for_save();
    ASSERT_EQ(h_->count("saved"), 1u);
    EXPECT_TRUE(Picture(saved_path()).rgba() == taken);
}

TEST_F(PhotoStudio, ASecondPictureWhileTheFirstIsReadBackSavesBothInTurn) {
    photo_view_playarea* s = open_studio();
    ASSERT_NE(s, nullptr);
    const std::vector<uint8_t> first = capture_while_stars_drift(s);
    drawn_frames(2);
    h_->down(kCamera[0], kCamera[1]);
    h_->frames(1);
    h_->up(kCamera[0], kCamera[1]);
    const std::vector<uint8_t> second = s->capture_texture->read_pixels();
    ASSERT_FALSE(first == second) << "the stars moved between the two";
    drawn_frames(40);
    wait_for_save();
    ASSERT_EQ(h_->count("saved"), 2u);
    EXPECT_TRUE(Picture(saved_path()).rgba() == second) << "the later picture is the one kept";
}

TEST_F(PhotoStudio, TheBackKeyReturnsToTheSelection) {
    ASSERT_NE(open_studio(), nullptr);
    h_->key_back();
    h_->frames(2);
    EXPECT_EQ(h_->last("scene")["class"].as_string(), "level_screen");
}

TEST(PhotoStudioWithoutRenderer, TheCameraStillOpensThePopupWhenNothingCanBeDrawn) {
    // Logic-only runs (no render view) capture nothing and save nothing, and carry on.
    reset_game_state();
    gp::Harness::Options options;
    options.view = false;
    gp::Harness h(options);
    ASSERT_TRUE(h.run_scene("photo_view_playarea"));
    h.frames(2);
    h.tap(85, 750);
    h.advance(1.5);
    engine::save_worker::finish();
    h.frames(1);
    EXPECT_EQ(h.count("saved"), 0u);
    EXPECT_EQ(h.find_all_pictures("IPhone_6S_Rose_Gold.png").size(), 1u);
    h.tap(610, 950);
    h.advance(0.7);
    EXPECT_EQ(h.find_all_pictures("IPhone_6S_Rose_Gold.png").size(), 0u);
    reset_game_state();
}
