#pragma once
// What --frame-times measures of a run: the wall time of every frame (step and drawing, drawn even
// headless, as a window would), when the first frame was drawn, and at the end where the memory
// went. Lines go to standard error, starting "frame-times:", so scripts can pick them out. With a
// log file (--frame-log) every frame also gets a line there: its number, scene, wall time, logic
// step time, draws, clipped passes, pixels drawn again and draws taken from the still picture.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace engine {

class FrameReport {
  public:
    void start();
    // Around one frame: step, render, and the wait for the drawing to finish.
    void frame_begin();
    void frame_stepped();
    void frame_end(const std::string& scene);
    // The closing figures: frame times and memory.
    void print() const;
    // False when the file cannot be written.
    bool open_log(const std::string& path);
    ~FrameReport();

  private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point started_, frame_started_, frame_stepped_;
    std::FILE* log_ = nullptr;
    std::vector<double> ms_;
    std::vector<uint32_t> scene_of_;  // index into scenes_ per frame
    std::vector<std::string> scenes_;
    double worst_ms_ = 0;
    std::string worst_scene_;
    uint64_t worst_frame_ = 0;
    uint64_t peak_texture_bytes_ = 0;
    uint64_t peak_sound_bytes_ = 0;
    std::string last_scene_;
    double waited_ms_ = 0;  // see frame_end
    size_t waited_frames_ = 0;
};

}  // namespace engine
