/*
 * Installs itself as the dialog service when built and uninstalls it when destroyed.
 */
#include "bench/support/fixed_answers.h"

namespace quillon::bench {

FixedAnswers::FixedAnswers(Answer given) : quillon::FixedAnswers(given) { install(this); }

FixedAnswers::~FixedAnswers() { install(nullptr); }

}  // namespace quillon::bench
