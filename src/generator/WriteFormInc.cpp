/*
 * Writes the AGK form include, which has two functions: form_setup() builds the record form and
 * form_cleanup() deletes it again. One TemplatePrinter fills the {{...}} placeholders from the
 * settings, and WithField fills the per-field names. The setup pieces must be emitted in a fixed
 * order, because each places its items at run time from positions the earlier ones have already
 * set. The buttons read the background's y and height after the edit-box step has resized it, and
 * the labels read each edit box's y. Cleanup deletes exactly the handles that setup creates, under
 * the same prefixed names that the globals include declares.
 */
#include "generator/Generators.h"
#include "generator/TemplatePrinter.h"

namespace tablesmith {
namespace {

// The five images, a sprite of each, the frame and the header bar.
void WriteFormSetupSprites(TemplatePrinter& out) {
  // The images load from the theme folder before any sprite is made, because CreateSprite takes an
  // image id. Each handle is stored in a form global so that form_cleanup() can delete it.
  out.Line("      {{FORMPREFIX}}border_img = LoadImage({{PROGRAMPREFIX}}theme+\"borderf.png\")");
  out.Line("      {{FORMPREFIX}}header_img = LoadImage({{PROGRAMPREFIX}}theme+\"winheader.png\")");
  out.Line("      {{FORMPREFIX}}winbg_img = LoadImage({{PROGRAMPREFIX}}theme+\"win.png\")");
  out.Line("      {{FORMPREFIX}}okbtn_img = LoadImage({{PROGRAMPREFIX}}theme+\"ok.png\")");
  out.Line("      {{FORMPREFIX}}cancelbtn_img = LoadImage({{PROGRAMPREFIX}}theme+\"cancel.png\")");
  out.Line(Blanks{4});
  out.Line("      {{FORMPREFIX}}border_img_ID = CreateSprite({{FORMPREFIX}}border_img)");
  out.Line("      {{FORMPREFIX}}header_img_ID = CreateSprite({{FORMPREFIX}}header_img)");
  out.Line("      {{FORMPREFIX}}winbg_img_ID = CreateSprite({{FORMPREFIX}}winbg_img)");
  out.Line("      {{FORMPREFIX}}okbtn_img_ID = CreateSprite({{FORMPREFIX}}okbtn_img)");
  out.Line("      {{FORMPREFIX}}cancelbtn_img_ID = CreateSprite({{FORMPREFIX}}cancelbtn_img)");
  out.Line(Blanks{4});
  // The frame takes the form's configured size and position. Depth 70 draws it behind the
  // background (65) and the controls (60), since AGK draws lower depths in front.
  out.Line("    SetSpriteSize({{FORMPREFIX}}border_img_ID,  {{FORMPREFIX}}w,  {{FORMPREFIX}}h)");
  out.Line(
      "    SetSpritePosition({{FORMPREFIX}}border_img_ID,  {{FORMPREFIX}}x,  {{FORMPREFIX}}y)");
  out.Line("    SetSpriteDepth({{FORMPREFIX}}border_img_ID,70)");
  out.Line(Blanks{12});
  // The header bar is 8 pixels narrower than the frame and set 4 in and 2 down, so the frame shows
  // around it; with a frame width of 400 the bar is 392 wide at frame x + 4. Its height is
  // scrollbarwidth, which the later steps use as their row height.
  out.Line(
      "    SetSpriteSize({{FORMPREFIX}}header_img_ID,getspritewidth({{FORMPREFIX}}border_img_ID)-8,"
      "{{PROGRAMPREFIX}}scrollbarwidth)");
  out.Line(
      "    SetSpritePosition({{FORMPREFIX}}header_img_ID,getspritex({{FORMPREFIX}}border_img_ID)+4,"
      "getspritey({{FORMPREFIX}}border_img_ID)+2)");
  out.Line(Blanks{4});
  out.EmptyLine();
}

// The header text by form mode (0 insert, 1 change, 2 delete), then the window background.
void WriteFormSetupHeader(TemplatePrinter& out) {
  out.Line("    if {{PROGRAMPREFIX}}formstat = 0");
  out.Line("          {{FORMPREFIX}}header_txt_ID = CreateText( \"Insert Record: \")");
  out.Line("    elseif {{PROGRAMPREFIX}}formstat=1");
  out.Line(
      "          {{FORMPREFIX}}header_txt_ID= CreateText( \"Change Record: \""
      "+str({{PROGRAMPREFIX}}current_record)  )");
  out.Line("    elseif {{PROGRAMPREFIX}}formstat=2");
  out.Line(
      "          {{FORMPREFIX}}header_txt_ID = CreateText( \"Delete Record: \""
      "+str({{PROGRAMPREFIX}}current_record) )");
  out.Line("    endif");
  out.EmptyLine();
  // Here w is a local offset, not the form's width global. It is used for both the x and the y of
  // the header text. For example, with scrollbarwidth 30 and textsize 16 it is (30 - 16 + 4) / 2 =
  // 9.
  out.Line("    w = ({{PROGRAMPREFIX}}scrollbarwidth - {{PROGRAMPREFIX}}textsize+4) / 2");
  out.Line(Blanks{4});
  out.Line("    SetTextSize({{FORMPREFIX}}header_txt_ID,{{PROGRAMPREFIX}}textsize+4)");
  out.Line(
      "    SetTextPosition({{FORMPREFIX}}header_txt_ID,getspritex({{FORMPREFIX}}header_img_ID) + w,"
      "getspritey({{FORMPREFIX}}header_img_ID) + w)");
  out.Line("    SetTextColor({{FORMPREFIX}}header_txt_ID,0,0,0,255)");
  out.Line("    //SettextDepth({{FORMPREFIX}}header_txt_ID,60)");
  out.Line(Blanks{8});
  // This first background size is only provisional; once a field exists, the edit-box step resizes
  // it. It sits 4 right of the header bar, which puts it 8 in from the frame, and starts just
  // below the bar at Y + scrollbarwidth + 4.
  out.Line(
      "    SetSpriteSize({{FORMPREFIX}}winbg_img_ID,  {{FORMPREFIX}}w - 16,  {{FORMPREFIX}}H-"
      "GetSpriteHeight({{FORMPREFIX}}header_img_ID)-{{PROGRAMPREFIX}}scrollbarwidth + 4)");
  out.Line(
      "    SetSpritePosition({{FORMPREFIX}}winbg_img_ID,"
      "getspritex({{FORMPREFIX}}header_img_ID) + 4,  {{FORMPREFIX}}Y + "
      "{{PROGRAMPREFIX}}scrollbarwidth+4)");
  out.Line("    SetSpriteDepth({{FORMPREFIX}}winbg_img_ID,65)");
  out.EmptyLine();
}

// One edit box per field: the first sits at the top of the window background,
// every further one below the box of the field before it (PREVFIELDNAME). The
// background then reaches down to the last box; without fields there is none
// to name.
void WriteFormSetupEditBoxes(TemplatePrinter& out, const FieldList& fields) {
  out.Line("// create editboxes");
  out.EmptyLine();
  for (const auto& field : fields) {
    auto f = out.WithField(field);
    // The first field is found by comparing addresses with fields.front(). The later branch takes
    // &field - 1 as the previous field, so it relies on the fields lying contiguously.
    if (&field == &fields.front()) {
      out.Line("      {{FORMPREFIX}}{{FIELDNAME}}_edit_ID = CreateEditBox()");
      // ls is the gap in pixels above the first box and between boxes, and later boxes reuse it.
      // For example, with editboxheight 30 the boxes start at background y + 5, + 40, + 75, and so
      // on.
      out.Line("    ls = 5");
      out.Line(
          "    SetEditBoxSize({{FORMPREFIX}}{{FIELDNAME}}_edit_ID,100,  "
          "{{FORMPREFIX}}editboxheight)");
      out.Line(
          "    seteditboxposition({{FORMPREFIX}}{{FIELDNAME}}_edit_ID,getspritex("
          "{{FORMPREFIX}}winbg_img_ID)+  {{FORMPREFIX}}editboxOffset,getspritey("
          "{{FORMPREFIX}}winbg_img_ID)+ls)",
          Blanks{4});
      out.Line("    SetEditBoxDepth({{FORMPREFIX}}{{FIELDNAME}}_edit_ID,60)", Blanks{4});
      out.Line(
          "    SetEditBoxTextSize({{FORMPREFIX}}{{FIELDNAME}}_edit_ID,  "
          "{{FORMPREFIX}}editboxtextsize)",
          Blanks{5});
      out.Line("    SetEditBoxBorderSize({{FORMPREFIX}}{{FIELDNAME}}_edit_ID,0)");
    } else {
      // PREVFIELDNAME lets this box take its y from the box emitted just before it. Reordering the
      // fields therefore reorders the boxes on the form.
      auto previous = out.WithVars({{"PREVFIELDNAME", (&field - 1)->FIELDNAME}});
      out.Line("      {{FORMPREFIX}}{{FIELDNAME}}_edit_ID = CreateEditBox()");
      out.Line(
          "    SetEditBoxSize({{FORMPREFIX}}{{FIELDNAME}}_edit_ID,200,  "
          "{{FORMPREFIX}}editboxheight)");
      out.Line(
          "    seteditboxposition({{FORMPREFIX}}{{FIELDNAME}}_edit_ID,getspritex("
          "{{FORMPREFIX}}winbg_img_ID)+  {{FORMPREFIX}}editboxOffset,GetEditBoxY("
          "{{FORMPREFIX}}{{PREVFIELDNAME}}_edit_ID)+  {{FORMPREFIX}}editboxheight+ls )",
          Blanks{4});
      out.Line("    SetEditBoxDepth({{FORMPREFIX}}{{FIELDNAME}}_edit_ID,60)", Blanks{68});
      out.Line(
          "    SetEditBoxTextSize({{FORMPREFIX}}{{FIELDNAME}}_edit_ID,  "
          "{{FORMPREFIX}}editboxtextsize)",
          Blanks{64});
    }
    out.EmptyLine();
  }
  out.Line("// reize the bg windown after all controls has been placed");
  // The resize names the last field's box, so it is emitted only when fields exist; otherwise the
  // background keeps its size from the header step. Its height is the last box's y minus the
  // header's y plus scrollbarwidth: header y 102 and last box y 200 with scrollbarwidth 30 give
  // 128.
  if (!fields.empty()) {
    auto last = out.WithField(fields.back());
    out.Line(
        "    SetSpriteSize({{FORMPREFIX}}winbg_img_ID,  {{FORMPREFIX}}w - 16,getEditboxy("
        "{{FORMPREFIX}}{{FIELDNAME}}_edit_ID) - getspritey({{FORMPREFIX}}header_img_ID)+"
        "{{PROGRAMPREFIX}}scrollbarwidth)");
  }
  out.Line(Blanks{4});
}

// OK at the right below the background, Cancel to its left; the frame then
// reaches down to enclose them.
void WriteFormSetupButtons(TemplatePrinter& out) {
  // A width of -1 makes AGK keep the image's aspect ratio at the given height. OK's x is the frame
  // x + W - OK's width - 5, and its y is 2 below the background's bottom, so this step must come
  // after the background resize.
  out.Line("    SetSpriteSize({{FORMPREFIX}}okbtn_img_ID,-1,{{PROGRAMPREFIX}}scrollbarwidth)");
  out.Line(
      "     SetSpritePosition({{FORMPREFIX}}okbtn_img_ID,getspritex({{FORMPREFIX}}border_img_ID) + "
      "{{FORMPREFIX}}W - getspritewidth({{FORMPREFIX}}okbtn_img_ID)-5,getspritey("
      "{{FORMPREFIX}}winbg_img_ID)+GetSpriteHeight({{FORMPREFIX}}winbg_img_ID)+2)");
  out.Line("    SetSpriteDepth({{FORMPREFIX}}okbtn_img_ID,60)");
  out.EmptyLine();
  out.Line("    SetSpriteSize({{FORMPREFIX}}cancelbtn_img_ID,-1,{{PROGRAMPREFIX}}scrollbarwidth)");
  // Cancel is placed by OK's width, not its own, 5 pixels left of that.
  out.Line(
      "    SetSpritePosition({{FORMPREFIX}}cancelbtn_img_ID,getspritex({{FORMPREFIX}}okbtn_img_ID)-"
      "getspritewidth({{FORMPREFIX}}okbtn_img_ID)-5,getspritey({{FORMPREFIX}}winbg_img_ID)+"
      "GetSpriteHeight({{FORMPREFIX}}winbg_img_ID)+2)");
  out.Line("    SetSpriteDepth({{FORMPREFIX}}cancelbtn_img_ID,60)", Blanks{192});
  out.Line(Blanks{4});
  out.Line("// resize the main border sprite after ok/cancel buttons been placed");
  out.EmptyLine();
  // The frame now reaches 5 pixels below the buttons, whose height is scrollbarwidth. For example,
  // with frame y 100, OK y 300 and scrollbarwidth 30 the height is 235, which ends at 335.
  out.Line(
      "    SetSpriteSize({{FORMPREFIX}}border_img_ID,  {{FORMPREFIX}}w,getspriteY("
      "{{FORMPREFIX}}okbtn_img_ID)+{{PROGRAMPREFIX}}scrollbarwidth+5 - getspritey("
      "{{FORMPREFIX}}border_img_ID))");
  out.Line(Blanks{4});
}

// One label per field, beside its edit box.
void WriteFormSetupLabels(TemplatePrinter& out, const FieldList& fields) {
  out.Line("// create text desriptions for editboxes");
  out.Line(Blanks{132});
  for (const auto& field : fields) {
    auto f = out.WithField(field);
    // The label text is each field's FIELD_DESCRPTION placeholder, placed inside AGK string
    // quotes.
    out.Line("      {{FORMPREFIX}}{{FIELDNAME}}_txt_ID = Createtext(\"{{FIELD_DESCRPTION}}\")");
    out.Line("    SetTextSize({{FORMPREFIX}}{{FIELDNAME}}_txt_ID,{{PROGRAMPREFIX}}textsize)");
    // Each label sits 4 in from the background's left edge and level with its own edit box's y, so
    // the labels must be emitted after the boxes exist.
    out.Line(
        "    SetTextPosition({{FORMPREFIX}}{{FIELDNAME}}_txt_ID,GetspriteX("
        "{{FORMPREFIX}}winbg_img_ID)+4,GeteditboxY({{FORMPREFIX}}{{FIELDNAME}}_edit_ID))");
    out.Line("    Settextcolor({{FORMPREFIX}}{{FIELDNAME}}_txt_ID,0,0,0,255)");
    out.Line("    SetTextDepth({{FORMPREFIX}}{{FIELDNAME}}_txt_ID,65)");
    out.Line(Blanks{16});
  }
  out.Line(Blanks{4});
}

// form_setup(): builds the record form for the current mode.
void WriteFormSetup(TemplatePrinter& out, const FieldList& fields) {
  // Sprites, header, edit boxes, buttons and labels must run in this order, because each step
  // reads positions set by the one before it.
  out.Line("function   {{FORMPREFIX}}setup()");
  out.EmptyLine();
  WriteFormSetupSprites(out);
  WriteFormSetupHeader(out);
  WriteFormSetupEditBoxes(out, fields);
  WriteFormSetupButtons(out);
  WriteFormSetupLabels(out, fields);
  out.Line("endfunction");
  out.EmptyLine();
}

// form_cleanup(): deletes the images, sprites, edit boxes and texts of form_setup().
void WriteFormCleanup(TemplatePrinter& out, const FieldList& fields) {
  out.Line("function   {{FORMPREFIX}}cleanup()");
  // These are the five images loaded in setup; the five sprites made from them are deleted next.
  out.Line("    deleteimage({{FORMPREFIX}}border_img)");
  out.Line("    deleteimage({{FORMPREFIX}}winbg_img)");
  out.Line("    deleteimage({{FORMPREFIX}}header_img)");
  out.Line("    deleteimage({{FORMPREFIX}}okbtn_img)");
  out.Line("    deleteimage({{FORMPREFIX}}cancelbtn_img)");
  out.Line(Blanks{4});
  out.Line(Blanks{4});
  out.Line("    deletesprite({{FORMPREFIX}}border_img_ID)");
  out.Line("    deletesprite({{FORMPREFIX}}header_img_ID)");
  out.Line("    deletesprite({{FORMPREFIX}}winbg_img_ID)");
  out.Line("    deletesprite({{FORMPREFIX}}okbtn_img_ID)");
  out.Line("    deletesprite({{FORMPREFIX}}cancelbtn_img_ID)");
  out.EmptyLine();
  // There is one DeleteEditBox and one Deletetext per field, looping over the same fields as
  // setup, so every box and label it created is removed.
  for (const auto& field : fields) {
    auto f = out.WithField(field);
    out.Line("    DeleteEditBox({{FORMPREFIX}}{{FIELDNAME}}_edit_ID)");
  }
  out.EmptyLine();
  out.Line("    Deletetext({{FORMPREFIX}}header_txt_ID)");
  for (const auto& field : fields) {
    auto f = out.WithField(field);
    out.Line("    Deletetext({{FORMPREFIX}}{{FIELDNAME}}_txt_ID)");
  }
  out.Line(Blanks{4});
  out.Line("endfunction");
}

}  // namespace

// The form include: form_setup() builds the record form (sprites, header
// text, one edit box and one label per field, stacked from the form's top
// downwards) and form_cleanup() deletes all of it again.
void WriteFormInc(const ProjectSettings& settings, const FieldList& fields, LineWriter& writer) {
  // The header comment comes first, then three blank lines, then setup and cleanup.
  WriteHeaderComment(writer);
  TemplatePrinter out(writer, settings);
  out.EmptyLine();
  out.EmptyLine();
  out.EmptyLine();
  WriteFormSetup(out, fields);
  WriteFormCleanup(out, fields);
}

}  // namespace tablesmith
