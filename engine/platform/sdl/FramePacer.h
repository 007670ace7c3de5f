#pragma once

namespace engine {

// Frame deadlines for a window: how long to sleep after a frame so the game keeps its frame rate
// where the display gives no vertical sync, or where a frame is not shown at all. Deadlines are
// absolute, so sleeps that end a little early or late do not drift the rate.
class FramePacer {
public:
    // now in seconds on a steady clock; the seconds to sleep before the next frame, 0 or more.
    double Delay(double now, int framesPerSecond) {
        if (framesPerSecond <= 0) {
            started_ = false;
            return 0.0;
        }
        const double period = 1.0 / framesPerSecond;
        // The first frame, or after a stall: count from now rather than race to catch up.
        if (!started_ || now > next_ + period) {
            started_ = true;
            next_ = now + period;
            return 0.0;
        }
        const double wait = next_ - now;
        next_ += period;
        return wait > 0.0 ? wait : 0.0;
    }

private:
    double next_ = 0.0;
    bool started_ = false;
};

} // namespace engine
