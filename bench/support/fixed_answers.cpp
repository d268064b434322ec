#include "bench/support/fixed_answers.h"

namespace quillon::bench {

FixedAnswers::FixedAnswers(Answer answer) : quillon::FixedAnswers(answer) { install(this); }

FixedAnswers::~FixedAnswers() { install(nullptr); }

}  // namespace quillon::bench
