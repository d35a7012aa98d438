/*
 * Derives gateway facts by comparing a discovery record's text fields with fixed interface texts.
 * Each flag is true only on an exact match, so any other text means no password is needed or
 * remote access is allowed.
 */
#include "flow/gateway_facts.h"

#include "res/text_ids.h"

namespace kvr {

GatewayFacts FactsOf(const CEquipment& record) {
    // The "yes" text is looked up once and used for both password fields.
    const std::string yes = Text(text::kPasswordYesRowCheck);
    GatewayFacts facts;
    facts.address = record.m_strIP;
    facts.model = record.m_strModel;
    facts.userPasswordNeeded = record.m_strUserPwd == yes;
    facts.backgroundPasswordNeeded = record.m_strAdminPwd == yes;
    // The read, the reset and the file check each compare m_strRemote with their own text, so each
    // gives its own answer for the same record.
    facts.remoteForbidden = record.m_strRemote == Text(text::kRemoteForbiddenReadCheck);
    return facts;
}

bool IsOtherDevice(const CEquipment& record) { return record.m_strModel == Text(text::kOtherDevice); }

bool ForbidsRemoteReset(const CEquipment& record) {
    return record.m_strRemote == Text(text::kRemoteForbiddenResetCheck);
}

bool ForbidsOpeningFiles(const CEquipment& record) {
    return record.m_strRemote == Text(text::kRemoteForbiddenRecord);
}

}  // namespace kvr
