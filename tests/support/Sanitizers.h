#pragma once

// OLVEC_SANITIZED: defined in the checked build (AddressSanitizer), which runs
// several times slower; timing bounds there only catch a runaway.
#if defined(__SANITIZE_ADDRESS__)
#define OLVEC_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OLVEC_SANITIZED 1
#endif
#endif
