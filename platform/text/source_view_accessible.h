#pragma once

namespace quillon::text {

// Lets assistive technology read a SourceView through the text interface. Idempotent.
void installSourceViewAccessibility();

}  // namespace quillon::text
