// The frame trace's text of any frame, sent or received, as the answer to any
// exchange: the first input byte picks the exchange, the rest is the frame.
// Properties: the text is one line of printable ASCII whatever the bytes, and
// no password byte shows through: changing the non-zero bytes of every
// password field (their zero fill kept, so the lengths stay) leaves the text
// exactly as it was.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "protocol/frame.h"
#include "protocol/frame_trace_text.h"
#include "support/fuzz_check.h"

namespace kvr::proto {
namespace {

constexpr std::array<std::uint32_t, 8> kExchanges = {
    PWD_CMD_USER,   PWD_CMD_BACKGROUND,   READ_CMD_USER, READ_CMD_BACKGROUND,
    WRITE_CMD_USER, WRITE_CMD_BACKGROUND, RESET_CMD,     0,
};

std::uint32_t OwnCommand(const std::vector<std::uint8_t>& frame) {
    std::uint32_t command = 0;
    for (std::size_t i = 0; i < 4; ++i) command = (command << 8) | frame[i];
    return command;
}

// |frame| with every non-zero byte of the password fields of |commands|
// replaced by another non-zero byte.
std::vector<std::uint8_t> WithOtherPasswords(std::vector<std::uint8_t> frame,
                                             const std::vector<std::uint32_t>& commands) {
    std::vector<bool> changed(frame.size(), false);
    for (const std::uint32_t command : commands) {
        for (const PasswordFieldPlace& field : PasswordFieldsOf(command)) {
            for (std::size_t i = field.offset; i < field.offset + field.size && i < frame.size(); ++i) {
                if (frame[i] == 0 || changed[i]) continue;
                frame[i] = frame[i] == 'X' ? 'Y' : 'X';
                changed[i] = true;
            }
        }
    }
    return frame;
}

}  // namespace
}  // namespace kvr::proto

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kvr::proto;
    if (size == 0) return 0;
    const std::uint32_t exchange = kExchanges[data[0] % kExchanges.size()];
    const std::vector<std::uint8_t> frame(data + 1, data + size);
    const std::string text = FrameText(frame, exchange);
    for (const char c : text) KVR_FUZZ_CHECK(c >= 0x20 && c < 0x7F, "printable");

    std::vector<std::uint32_t> commands = {exchange};
    if (frame.size() >= 4) commands.push_back(OwnCommand(frame));
    KVR_FUZZ_CHECK(FrameText(WithOtherPasswords(frame, commands), exchange) == text, "password shows");
    return 0;
}
