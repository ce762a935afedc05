#pragma once

#include <chrono>

class HandheldLink;

// Whether a '>' that came from the unit is its prompt. A unit sends nothing
// after the prompt that ends its answer until it hears the next command,
// but a file's data or a listed name may hold a '>' too. Such a '>' is
// followed at once by the rest of the answer, within a few character times
// at the line rate; the prompt by silence.
class PromptCheck
{
public:
    // How long the line must stay quiet after a '>' for it to end the answer:
    // a few characters at the rate, and what the PC side adds to any wait.
    static std::chrono::milliseconds QuietWindow(const HandheldLink &link);

    // Called right after a '>' was taken: true when nothing followed it
    // within QuietWindow (or the operation is stopping), false when bytes
    // followed, so the '>' was data. Costs no wait when bytes are already
    // waiting, and at most QuietWindow at the end of an answer.
    static bool EndsAnswer(HandheldLink &link);
};
