#include "link/PromptCheck.h"

#include "link/HandheldLink.h"

#include <thread>

namespace {

// The unit sends the rest of an answer back to back; a few characters of
// slack cover a unit that is a little slow between bytes.
constexpr int QuietChars = 4;
// The pseudo-terminal or USB adapter and the scheduler may hold a byte back
// this long; a '>' misjudged by more is still caught by the sum exchange.
constexpr std::chrono::milliseconds SchedulingSlack(30);

} // namespace

std::chrono::milliseconds PromptCheck::QuietWindow(const HandheldLink &link)
{
    return link.Channel()->CharTimes(QuietChars) + SchedulingSlack;
}

bool PromptCheck::EndsAnswer(HandheldLink &link)
{
    SerialLink &channel = *link.Channel();
    const auto until = std::chrono::steady_clock::now() + QuietWindow(link);
    for (;;) {
        if (!channel.PumpReceived())
            return false; // more came: the '>' was data
        if (link.Stopped() || channel.PortGone() || std::chrono::steady_clock::now() >= until)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
