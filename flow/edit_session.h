#pragma once
// EditSession: what the user is editing, as one value. Read, Open and New
// each make one; the sheet edits its configuration and hands it back to the
// flows that save or write it. It knows where the configuration came from (a
// gateway, a file, or new), the password given for that gateway in this
// session, and what the configuration was when it was loaded, saved or
// written last, so that "changed" is a comparison of values, not a flag.

#include <memory>
#include <optional>
#include <string>

#include "flow/configuration_mode.h"
#include "flow/gateway_target.h"
#include "model/configuration.h"

namespace kvr {

enum class SessionSource {
    kNew,      // "新建": the defaults of a new configuration
    kFile,     // "打开": read from a configuration file
    kGateway,  // read from a gateway in this run
};

class EditSession {
public:
    // A new configuration of |mode| with its defaults.
    static EditSession New(ConfigurationMode mode);
    // The configuration an opened file filled; |fileName| is its name
    // without folder (GBK), the sheet's caption.
    static EditSession FromFile(std::unique_ptr<CConfiguration> configuration,
                                ConfigurationMode mode, std::string fileName);
    // The configuration read from |gateway|; |password| is the one the user
    // gave for it (GBK), when the gateway protects the mode.
    static EditSession FromGateway(std::unique_ptr<CConfiguration> configuration,
                                   ConfigurationMode mode, GatewayTarget gateway,
                                   std::optional<std::string> password);

    EditSession(EditSession&&) = default;
    EditSession& operator=(EditSession&&) = default;

    ConfigurationMode mode() const { return mode_; }
    SessionSource source() const { return source_; }
    bool ReadFromGateway() const { return source_ == SessionSource::kGateway; }
    // The gateway it was read from; nullopt for New and Open.
    const std::optional<GatewayTarget>& gateway() const { return gateway_; }
    // The opened file's name (GBK); empty for New and a read.
    const std::string& fileName() const { return fileName_; }

    // The configuration the sheet edits.
    CConfiguration& configuration() { return *configuration_; }
    const CConfiguration& configuration() const { return *configuration_; }

    // The password the user gave for |target| in this session (GBK), which a
    // write to the same gateway sends again instead of asking; nullopt when
    // none was given for it.
    std::optional<std::string> PasswordFor(const GatewayTarget& target) const;
    // Remembers |password| as the one |target| accepted for the session's mode.
    void RememberPassword(const GatewayTarget& target, std::string password);

    // True when the configuration differs, in anything the sheet shows or a
    // write sends, from what it was when loaded, saved or written last.
    bool Changed() const;
    // The configuration as it is now counts as saved (or written).
    void MarkUnchanged();

    // The sheet's caption (GBK): for a configuration read from a gateway the
    // mode's caption, the gateway's name and its address ("用户参数配置 -
    // 名称 (127.0.0.3)"); for an opened file its name; for a new
    // configuration "新建".
    std::string Caption() const;

private:
    EditSession(std::unique_ptr<CConfiguration> configuration, ConfigurationMode mode,
                SessionSource source);

    std::unique_ptr<CConfiguration> configuration_;
    std::unique_ptr<CConfiguration> unchanged_;  // as loaded, saved or written last
    ConfigurationMode mode_;
    SessionSource source_;
    std::optional<GatewayTarget> gateway_;
    std::string fileName_;
    std::optional<std::string> passwordAddress_;  // the address |password_| was given for
    std::string password_;
};

}  // namespace kvr
