#include "textui/setup/controls/statements.h"

#include <algorithm>

#include "engine/hii/strings.h"
#include "engine/questions/questions.h"

namespace zorv::textui {

MemoStatement::MemoStatement(TextApplication& application, engine::ControlPtr record, efi::TextAlignment alignment,
                             bool scrolls)
    : SetupControl(application, record), memo_(scrolls), strings_(record->handle), text_(record->prompt) {
  IgnoreError(memo_.SetAlignment(alignment));
  SetColors(scheme().pageBackground | kBlack);
}

void MemoStatement::SetText(efi::HiiHandle strings, efi::StringId text) {
  strings_ = strings;
  text_ = text;
}

void MemoStatement::DrawContent() {
  memo_.SetText(engine::HiiText(strings_, text_));
  memo_.SetPosition(area().column, area().row);
  memo_.SetDimensions(area().width - (memo_.scrolls() ? 1 : 0), area().height);
  memo_.SetColors(Unfocused(foreground()));
  IgnoreError(memo_.Draw());
}

TextControl::TextControl(TextApplication& application, engine::ControlPtr record)
    : SetupControl(application, std::move(record)) {
  SetAttributes(kDarkGray, scheme().pageBackground);
}

int TextControl::GetControlHeight() const {
  return std::max(RowsFor(Prompt(), promptWidth()), RowsFor(SecondText(), secondArea().width));
}

void TextControl::DrawContent() {
  DrawPrompt(colors());
  DrawText(secondArea(), SecondText(), colors());
}

Text TextControl::SecondText() const { return engine::HiiText(record().handle, engine::GetSecondTextId(record())); }

CellRect TextControl::secondArea() const {
  CellRect second = valueArea();
  ++second.width;
  return second;
}

}  // namespace zorv::textui
