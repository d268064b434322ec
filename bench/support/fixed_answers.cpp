#include "bench/support/fixed_answers.h"

namespace quillon::bench {

FixedAnswers::FixedAnswers(Answer answer) : answer(answer) { install(this); }

FixedAnswers::~FixedAnswers() { install(nullptr); }

}  // namespace quillon::bench
