#include "flow/sheet_caption.h"

#include "res/text_ids.h"
#include "res/text_table.h"

namespace kvr {

std::string SheetCaption(const EditSession& session) {
    switch (session.source()) {
        case SessionSource::kNew:
            return Text(text::kNew);
        case SessionSource::kFile:
            return session.fileName();
        case SessionSource::kGateway:
            break;
    }
    const std::string mode = Text(session.mode() == ConfigurationMode::kBackground
                                      ? text::kBackgroundConfiguration
                                      : text::kUserConfiguration);
    if (!session.gateway() || session.gateway()->address.empty()) return mode;
    return mode + " - " + TargetText(*session.gateway());
}

}  // namespace kvr
