#include "chapters/cookies/cookie_samples.h"

#include "model/platform.h"

namespace kd {

// The domains agree with what the conclusions screen reads in them.
const CookieSample kCookieSamples[6] = {
    {"Label1", "Line5", -1, "id7021546839", "tuinadvies.be", "/1536352188006430229411126790451229961734*"},
    {"Label3", "Line4", -1, "", "languagenlfortis.be", "/1536415367577630206538127506918429961735*"},
    {"Label2", "Line3", 0, "forumdataYTo1Ont9", "tavimo.be", "/1024281647308830004150113920716829961712*"},
    {"Label5", "Line2", -1, "prof2|20|45", "gezondheid.be", "/1536294830796830229524126790451229961734*"},
    {"Label4", "Line1", -1, "ACID9f3c2e", "advertising.com", "/1024275120896030479129128242944029961736*"},
    {"Label6", "Line6", -1, "dp1pbf/%23^tz/2^bl/BE", "ebay.be", "/1536380581478430230719126790451229961734*"},
};

Font sampleFont() { return {"Arial", 14.25, true, false, false}; }

Span markedSpan(Platform& platform, const CookieSample& sample) {
  const Font font = sampleFont();
  // Measuring adds the same margin to every text; the empty text is that margin.
  const int margin = platform.measureText("", font).width;
  const std::string lead = sample.lead;
  const int from = platform.measureText(lead, font).width - margin;
  const int to = platform.measureText(lead + sample.marked, font).width - margin;
  return {kSampleLeft + from, kSampleLeft + to};
}

}  // namespace kd
