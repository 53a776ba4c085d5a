#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "platform/Alignment.h"
#include "platform/WinControl.h"

namespace platform {

struct StatusPanel {
  int width = 50;
  std::string text;
  Alignment alignment = Alignment::LeftJustify;
};

// The system status bar, aligned to the bottom by default. Panels sit left to
// right at their widths; the last one takes whatever width is left.
class StatusBar : public WinControl {
 public:
  explicit StatusBar(Component* owner);

  int PanelCount() const { return static_cast<int>(panels_.size()); }
  // Raises PlatformError for an index outside the panels.
  const std::string& PanelText(int index) const;
  void SetPanelText(int index, const std::string& text);
  int PanelWidth(int index) const;
  void AddPanel(const StatusPanel& panel);
  void ClearPanels();

  bool SimplePanel() const { return simplePanel_; }
  void SetSimplePanel(bool simple);
  const std::string& SimpleText() const { return simpleText_; }
  void SetSimpleText(const std::string& text);
  bool SizeGrip() const { return sizeGrip_; }
  void SetSizeGrip(bool sizeGrip);

  bool SetProperty(const std::string& name, const PropertyValue& value) override;

 protected:
  void FillCreateParams(CreateParams& params) override;
  void HandleCreated() override;

 private:
  const StatusPanel& PanelAt(int index) const;
  void PushParts();
  void PushText(int index);

  std::vector<StatusPanel> panels_;
  bool simplePanel_ = false;
  std::string simpleText_;
  bool sizeGrip_ = true;
};

}  // namespace platform
