#pragma once
// The configuration blocks of the supported gateway model, both ways: the user
// block (command 0x25 read / 0x26 write, 60 bytes with the header) and the
// background block (command 5 read / 6 write, 164 bytes with the header).
// Pure functions: no sockets, no state. Texts are GBK bytes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/configuration.h"
#include "model/dotted_address.h"

namespace kvr::proto {

inline constexpr std::size_t kUserBlockSize = 60;         // header included
inline constexpr std::size_t kBackgroundBlockSize = 164;  // header included

// The text fields of both blocks (network name, passwords) are 20 GBK bytes,
// zero-filled. Where the passwords are, counted from the start of the frame:
inline constexpr std::size_t kBlockTextWidth = 20;
inline constexpr std::size_t kUserPasswordAtUser = 32;        // user block
inline constexpr std::size_t kUserPasswordAtBackground = 52;  // background block
inline constexpr std::size_t kAdminPasswordAt = 72;           // background block

// False for the models the model table knows but does not configure (their
// blocks have no layout here): their configurations are neither read nor
// written. Any other code, unknown ones included, takes the layout here.
bool IsBlockLayoutKnown(int modelCode);

// Commands of the read and the write of |mode|: 0x25 / 0x26 for the user
// configuration, 5 / 6 for the background configuration.
std::uint32_t ReadCommand(int mode);
std::uint32_t WriteCommand(int mode);

// The read request: the header alone, command of the mode, length 0.
std::vector<std::uint8_t> BuildReadRequest(int mode);

// True when the 16-byte write answer begins with the write command of |mode|;
// bytes 4 to 15 are not examined.
bool IsWriteConfirmed(std::span<const std::uint8_t> answer, int mode);

// Size of the block of |mode| (user or background), header included.
std::size_t BlockSize(int mode);

// Fills a freshly constructed |configuration| from a read reply of |mode|
// (the header included). Address fields of 255.255.255.255 take the default
// text of their field; the report is on when its period is not zero. Returns
// false, leaving |configuration| untouched, when |reply| is shorter than the
// block of the mode.
bool FillConfigurationFromBlock(std::span<const std::uint8_t> reply, int mode,
                                CConfiguration& configuration);

// The write request of |mode|: header (command 0x26 or 6, length 52 or 156)
// and the block built from |configuration|; every byte not given by the
// layout is zero.
std::vector<std::uint8_t> BuildWriteRequest(const CConfiguration& configuration, int mode);

// Four bytes of a dotted address text, first octet first (the model's rule).
using ::kvr::DottedBytes;

}  // namespace kvr::proto
