// The protocol's readers on whatever a unit (or a noisy line) sends: the
// channel replays the input through its FIFO, and a short program at the
// front of the input says which readers take it in turn. Every reader keeps
// its bounds, takes a byte whenever one is there, and the sum parser reads
// back every sum it is given.
#include "FuzzChecks.h"

#include "link/HandheldLink.h"
#include "link/HandheldTransfer.h"

namespace {

class QuietHost : public LinkHost
{
public:
    void OpenStatus(bool) override {}
    void ShowStatus(const QString &) override {}
    void CloseStatus() override {}
    void ShowMessage(MessageKind, const QString &) override {}
    void PumpMessages() override {}
};

bool HasLineEnd(const QByteArray &text) { return text.contains('\r') || text.contains('\n'); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t steps = std::min<size_t>(data[0] % 8 + 1, size - 1);
    const QByteArray program = FuzzBytes(data + 1, steps);
    const QByteArray received = FuzzBytes(data + 1 + steps, size - 1 - steps);
    // A received 0xFF reads as "no byte yet", which a line reader waits out
    // for 5 ms; one such byte is enough to cover that path without slowing
    // the fuzzer to a crawl.
    if (received.count(char(0xFF)) > 1)
        return 0;

    HandheldState state;
    QuietHost host;
    HandheldLink link(state, host);
    LinkStopFlag = 0;
    link.BeginChannel();
    SerialLink &channel = *link.Channel();
    channel.OpenReplay(received);

    QByteArray buffer;
    qsizetype calls = 0;
    for (qsizetype i = 0; !(channel.IsLost() && channel.FifoCount() == 0); ++i, ++calls) {
        // Each call takes at least one byte while there are any.
        FUZZ_CHECK(calls <= received.size() + 1);
        const auto op = static_cast<uint8_t>(program.isEmpty() ? 0 : program[i % program.size()]);
        const int bound = op >> 3;
        switch (op % 7) {
        case 0:
        case 1: {
            const int limit = op % 7 == 0 ? 0 : bound + 1;
            const int got = link.ReadLine(buffer, limit);
            FUZZ_CHECK(got == 0 || got == -1 || got == HandheldLink::PromptCode || got == HandheldLink::LineStalled);
            FUZZ_CHECK(!HasLineEnd(buffer) && !buffer.contains('>'));
            FUZZ_CHECK(buffer.size() <= (limit > 0 ? limit : HandheldLink::ReceiveBufferSize - 1));
            FUZZ_CHECK(got == 0 || buffer.isEmpty());
            break;
        }
        case 2: {
            const int next = link.ReadEchoLine(buffer);
            FUZZ_CHECK(next == HandheldLink::PromptCode || (next >= -128 && next <= 127));
            FUZZ_CHECK(next != '\r' && next != '\n');
            FUZZ_CHECK(buffer.size() <= HandheldLink::EchoLimit && !HasLineEnd(buffer));
            break;
        }
        case 3: {
            int marker = -1;
            const int limit = bound * 64 + 1;
            const int got = link.ReadChunk(buffer, marker, limit);
            FUZZ_CHECK(got == -1 || got == buffer.size());
            FUZZ_CHECK(buffer.size() <= limit && !buffer.contains('>'));
            FUZZ_CHECK(marker == 0 || marker == HandheldLink::PromptCode);
            quint16 parsed = 0;
            HandheldTransfer::ParseSum(buffer, parsed);
            const quint16 sum = HandheldTransfer::Sum(buffer);
            FUZZ_CHECK(HandheldTransfer::ParseSum(QByteArray::number(sum, 16).toUpper() + "\r\n", parsed) && parsed == sum);
            break;
        }
        case 4: {
            const int got = link.WaitPrompt();
            FUZZ_CHECK(got == HandheldLink::PromptConsumed || got == SerialLink::NoByte);
            break;
        }
        case 5: {
            const int limit = bound + 1;
            const int got = link.ReadToPrompt(buffer, limit, std::chrono::milliseconds(0));
            FUZZ_CHECK(got == HandheldLink::PromptCode || got == HandheldLink::NoLine || got == HandheldLink::TooLong);
            FUZZ_CHECK(buffer.size() <= limit && !buffer.contains('>'));
            FUZZ_CHECK(buffer.isEmpty() || (buffer[0] != '\r' && buffer[0] != '\n'));
            break;
        }
        default: {
            const int got = link.SendConfirmed("sum", false);
            FUZZ_CHECK(got == 0 || got == 1 || got == 55);
            if (got == 0)
                FUZZ_CHECK(link.EchoBuffer == "sum");
            break;
        }
        }
    }
    link.EndChannel();
    return 0;
}
