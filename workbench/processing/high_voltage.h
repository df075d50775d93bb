// The HT limit the Process dialog proposes for each instrument family: above
// it the photomultiplier receives too little light for the CD signal to be
// trusted. The user's own limit always wins; a family without a documented
// figure gets no proposal rather than a guess.
#pragma once

#include <optional>
#include <string_view>

namespace ellipton {

// Jasco (HT): 600 V; Aviv (dynode voltage): 500 V, the limits the instrument
// makers' guidance and the CD literature give (e.g. Greenfield, Nat. Protoc. 1
// (2006) 2876); nothing for the other families.
std::optional<double> DefaultHtLimit(std::string_view family);

}  // namespace ellipton
