/*
 * Keeps the edited configuration together with a snapshot, unchanged_, taken at construction and
 * at each MarkUnchanged. Changed compares the two through CompareConfigurations for the session's
 * mode instead of tracking individual edits. The three factories differ only in the source and in
 * the file name or gateway they store. The password is stored paired with the address it was given
 * for.
 */
#include "flow/edit_session.h"

#include "flow/configuration_changes.h"
#include "flow/configuration_files.h"
#include "model/configuration_copy.h"
#include "res/text_ids.h"
#include "res/text_table.h"

namespace kvr {

EditSession::EditSession(std::unique_ptr<CConfiguration> configuration, ConfigurationMode mode,
                         SessionSource source)
    : configuration_(configuration ? std::move(configuration) : std::make_unique<CConfiguration>()),
      unchanged_(CopyConfiguration(*configuration_)),
      mode_(mode),
      source_(source) {}

EditSession EditSession::New(ConfigurationMode mode) {
    return EditSession(NewConfiguration(mode), mode, SessionSource::kNew);
}

EditSession EditSession::FromFile(std::unique_ptr<CConfiguration> configuration,
                                  ConfigurationMode mode, std::string fileName) {
    EditSession session(std::move(configuration), mode, SessionSource::kFile);
    session.fileName_ = std::move(fileName);
    return session;
}

EditSession EditSession::FromGateway(std::unique_ptr<CConfiguration> configuration,
                                     ConfigurationMode mode, GatewayTarget gateway,
                                     std::optional<std::string> password) {
    EditSession session(std::move(configuration), mode, SessionSource::kGateway);
    // RememberPassword reads only gateway.address, so it must run before gateway is moved into
    // gateway_.
    if (password) session.RememberPassword(gateway, std::move(*password));
    session.gateway_ = std::move(gateway);
    return session;
}

std::optional<std::string> EditSession::PasswordFor(const GatewayTarget& target) const {
    if (passwordAddress_ != target.address) return std::nullopt;
    return password_;
}

void EditSession::RememberPassword(const GatewayTarget& target, std::string password) {
    passwordAddress_ = target.address;
    password_ = std::move(password);
}

bool EditSession::Changed() const {
    // Only the fields CompareConfigurations checks for mode_ count; an empty list of differences
    // means unchanged.
    return !CompareConfigurations(*unchanged_, *configuration_, mode_).empty();
}

// A fresh copy becomes the baseline, so later edits are compared against the values as they are
// now.
void EditSession::MarkUnchanged() { unchanged_ = CopyConfiguration(*configuration_); }

std::string EditSession::Caption() const {
    switch (source_) {
        case SessionSource::kNew:
            return Text(text::kNew);
        case SessionSource::kFile:
            return fileName_;
        case SessionSource::kGateway:
            break;
    }
    const std::string mode = Text(mode_ == ConfigurationMode::kBackground
                                      ? text::kBackgroundConfiguration
                                      : text::kUserConfiguration);
    // A session without a gateway, or whose gateway has an empty address, shows only the mode's
    // caption.
    if (!gateway_ || gateway_->address.empty()) return mode;
    return mode + " - " + TargetText(*gateway_);
}

}  // namespace kvr
