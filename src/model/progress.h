#pragma once
// What a school's learning platform follows of a pupil's way through the
// lessons: the screens shown and the link quiz's first check. Nothing else
// of the pupil leaves the program this way.
#include <string_view>

namespace kd {

class ProgressListener {
 public:
  virtual ~ProgressListener() = default;
  // A screen became visible.
  virtual void screenShown(std::string_view screen) = 0;
  // The link quiz was checked for the first time: the share of its squares
  // the pupil judged right, 0 to 100.
  virtual void quizScored(int percent) = 0;
};

}  // namespace kd
