#pragma once
// Passwords under site rules: each drawn uniformly among every password of the
// counter's length that meets the rules (the custom format does not apply).

#include "generator/TPwdGen.h"
#include "siterules/SiteRulesCounter.h"

#include <memory>
#include <string>

class TPwdGenRules final : public TPwdGen {
public:
    TPwdGenRules(RandomSource& source, std::shared_ptr<const SiteRulesCounter> counter)
        : TPwdGen(source), m_counter(std::move(counter)) {}

    const SiteRulesCounter& Counter() const { return *m_counter; }

protected:
    QString DoGenerate() override;
    bool DoAppendUtf8(QByteArray& batch) override;

private:
    std::shared_ptr<const SiteRulesCounter> m_counter; // shared with the cache, never changed
    std::u32string m_password;                         // reused: one allocation for a batch
};
