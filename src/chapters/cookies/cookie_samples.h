#pragma once
// The six sample cookie records that both cookie screens show, and where the
// red strokes under the parts that give a site away lie.
#include <string>

#include "model/types.h"

namespace kd {

class Platform;

// One record of a browser's cookie text file, its fields run together: the
// cookie's name and value, the site's domain and path, the flags, the expiry
// and creation time stamps (each as its low and high number) and "*".
struct CookieSample {
  const char* label;   // the label that shows it
  const char* stroke;  // the line under its marked part
  int strokeIndex;     // element of the stroke's control array, or -1
  const char* lead;    // what comes before the marked part
  const char* marked;  // the part that names the site
  const char* rest;    // path, flags, time stamps and the closing "*"

  std::string text() const { return std::string(lead) + marked + rest; }
};

// Top to bottom: garden advice, bank, teachers' platform, health,
// advertising network, auction site.
extern const CookieSample kCookieSamples[6];

// Every sample lies in one line of this width, in this font.
inline constexpr int kSampleLeft = 240;
inline constexpr int kSampleWidth = 11340;
inline constexpr int kSampleHeight = 360;
Font sampleFont();

// From where to where, in window twips, the marked part of `sample` is drawn
// when the sample's label lies at kSampleLeft: measured with the platform's
// real font metrics, so a stroke and the text above it always agree.
struct Span {
  int from = 0, to = 0;
};
Span markedSpan(Platform& platform, const CookieSample& sample);

}  // namespace kd
