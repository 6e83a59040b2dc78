#pragma once
// Shows a clip player's pictures, stretched over the whole widget; black
// while there is no picture (before the first one, or a missing clip).
#include <QPointer>
#include <QWidget>

namespace kd {
namespace media {
class ClipPlayer;
}

class ClipWidget : public QWidget {
  Q_OBJECT

 public:
  explicit ClipWidget(media::ClipPlayer* player, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPointer<media::ClipPlayer> player_;
};

}  // namespace kd
