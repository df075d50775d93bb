// The fixed texts of tornal3_mod: start banner, end-of-sample text and the
// rule line that separates the parts of the report.
#pragma once

namespace tornal3 {

// k = 1: start banner, k = 2: end-of-sample text, both on unit 6; other
// values write nothing.
void message(int k);

// An empty line, 80 underscores, an empty line (unit 6).
void ruleLine();

// Why the run did not give every result, in one line: the first sample's
// failure is kept (printf-style text) for the program's line on stderr; the
// report says the rest. forget() starts a run with none.
void noteFailure(const char* format, ...) __attribute__((format(printf, 1, 2)));
const char* firstFailure();  // "" when none was noted
void forgetFailures();

}  // namespace tornal3
