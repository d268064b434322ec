#pragma once

#include "platform/dialogs/fixed_answers.h"

namespace quillon::bench {

// While it lives it is the program's dialog service, so that a benchmark runs unattended.
class FixedAnswers : public quillon::FixedAnswers {
public:
    explicit FixedAnswers(Answer answer);
    ~FixedAnswers() override;
    FixedAnswers(const FixedAnswers&) = delete;
    FixedAnswers& operator=(const FixedAnswers&) = delete;
};

}  // namespace quillon::bench
