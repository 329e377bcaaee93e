/*
 * Feeds events from a queue in memory and keeps the picture in a plain surface, so nothing reaches
 * a screen.
 */
#include <algorithm>
#include <cstring>

#include "platform/clock.h"
#include "platform/window.h"

namespace platform {

HeadlessWindow::HeadlessWindow() : image_(kWindowWidth, kWindowHeight) {
    // The headless game runs on virtual time: sleeping returns at once.
    if (!ClockIsVirtual()) UseVirtualClock(0);
}

bool HeadlessWindow::PollEvent(Event& event) {
    // Each expose at the front becomes one present: with expose, expose, click queued, one call
    // presents twice and returns the click.
    while (!destroyed_ && !queue_.empty() && queue_.front().expose) {
        queue_.pop_front();
        Present();
    }
    if (destroyed_ || queue_.empty()) return false;
    event = queue_.front().event;
    queue_.pop_front();
    return true;
}

bool HeadlessWindow::WaitEvent(Event& event) { return PollEvent(event); }

void HeadlessWindow::CopyLine(const Surface& frame, int y) {
    if (PixelsLeftAlone() || y < 0 || y >= image_.Height() || y >= frame.Height()) return;
    const int n = std::min(frame.Width(), image_.Width());
    if (n <= 0) return;
    // Offsets use each surface's own width, so a frame of another width still lands on the right
    // row.
    std::memcpy(image_.Pixels() + static_cast<std::size_t>(y) * image_.Width(),
                frame.Pixels() + static_cast<std::size_t>(y) * frame.Width(), static_cast<std::size_t>(n) * 4);
}

}  // namespace platform
