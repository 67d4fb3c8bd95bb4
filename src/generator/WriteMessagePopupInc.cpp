/*
 * Writes the message popup include as fixed AGK source. A setup function loads five themed images,
 * makes a sprite of each plus two red texts, and lays them out inside the rectangle given by the
 * popup's X, Y, W and H variables; a cleanup function deletes them again. The field list is
 * unused, so only settings placeholders vary the output. Window_State is 2 between setup and
 * cleanup and 0 afterwards.
 */
#include "generator/Generators.h"
#include "generator/TemplatePrinter.h"

namespace tablesmith {
namespace {

// mespopup_setup(): the popup's images and sprites, laid out in front of the record form.
void WriteMessagePopupSetup(TemplatePrinter& out) {
  out.Line("function {{MESSAGEPREFIX}}setup()");
  // Cleanup sets this back to 0, so the value marks whether the popup's objects exist.
  out.Line("    Window_State = 2");
  // The five images, then a sprite of each.
  out.Line(
      "    {{MESSAGEPREFIX}}border_img         = LoadImage({{PROGRAMPREFIX}}theme+\"border.png\")");
  out.Line(
      "    {{MESSAGEPREFIX}}header_img         = LoadImage({{PROGRAMPREFIX}}theme+"
      "\"winheader.png\")");
  out.Line(
      "    {{MESSAGEPREFIX}}cancelbtn_img     = LoadImage({{PROGRAMPREFIX}}theme+\"cancel.png\")");
  out.Line("    {{MESSAGEPREFIX}}okbtn_img         = LoadImage({{PROGRAMPREFIX}}theme+\"ok.png\")");
  out.Line(
      "    {{MESSAGEPREFIX}}winbg_img         = LoadImage({{PROGRAMPREFIX}}theme+\"win.png\")");
  out.Line(Blanks{4});
  // Each sprite takes the image handle stored just above, so the images must be loaded first.
  out.Line("    {{MESSAGEPREFIX}}border_img_ID     = CreateSprite({{MESSAGEPREFIX}}border_img)");
  out.Line("    {{MESSAGEPREFIX}}header_img_ID     = CreateSprite({{MESSAGEPREFIX}}header_img)");
  out.Line("    {{MESSAGEPREFIX}}winbg_img_ID     = CreateSprite({{MESSAGEPREFIX}}winbg_img)");
  out.Line("    {{MESSAGEPREFIX}}okbtn_img_ID     = CreateSprite({{MESSAGEPREFIX}}okbtn_img)");
  out.Line(
      "    {{MESSAGEPREFIX}}cancelbtn_img_ID    = CreateSprite({{MESSAGEPREFIX}}cancelbtn_img)");
  out.EmptyLine();

  // Buttons one scroll bar high, their width from the image; then border, header bar
  // and background inside the popup rectangle, OK at the right below them, Cancel beside it.
  out.Line("    SetSpriteSize({{MESSAGEPREFIX}}okbtn_img_ID,-1,{{PROGRAMPREFIX}}scrollbarwidth)");
  out.Line(
      "    SetSpriteSize({{MESSAGEPREFIX}}cancelbtn_img_ID,-1,{{PROGRAMPREFIX}}scrollbarwidth)");
  out.EmptyLine();
  out.Line(
      "    SetSpriteSize({{MESSAGEPREFIX}}border_img_ID,{{MESSAGEPREFIX}}W,{{MESSAGEPREFIX}}H)");
  out.Line(
      "    SetSpritePosition({{MESSAGEPREFIX}}border_img_ID,{{MESSAGEPREFIX}}X,"
      "{{MESSAGEPREFIX}}Y)");
  out.Line("    SetSpriteDepth({{MESSAGEPREFIX}}border_img_ID,5)");
  out.Line(Blanks{4});
  // The header is 4 narrower than the border and sits 2 right and 2 down, leaving 2 pixels of
  // border on each side; with W=400 the header is 396 wide at X+2.
  out.Line(
      "    SetSpriteSize({{MESSAGEPREFIX}}header_img_ID,"
      "getspritewidth({{MESSAGEPREFIX}}border_img_ID)-4,{{PROGRAMPREFIX}}scrollbarwidth)");
  out.Line(
      "    SetSpritePosition({{MESSAGEPREFIX}}header_img_ID,"
      "getspritex({{MESSAGEPREFIX}}border_img_ID)+2,getspritey({{MESSAGEPREFIX}}border_img_ID)+2)");
  out.Line("    SetSpriteDepth({{MESSAGEPREFIX}}header_img_ID,5)");
  out.EmptyLine();
  // With W=400, H=200 and scrollbarwidth=30, the header is 30 high, so the background is 390 by
  // 130 at (X+5, Y+35) and its bottom lies at Y+165.
  out.Line(
      "    SetSpriteSize({{MESSAGEPREFIX}}winbg_img_ID,{{MESSAGEPREFIX}}W - 10,"
      "{{MESSAGEPREFIX}}H-GetSpriteHeight({{MESSAGEPREFIX}}header_img_ID)-"
      "{{PROGRAMPREFIX}}scrollbarwidth - 10)");
  out.Line(
      "    SetSpritePosition({{MESSAGEPREFIX}}winbg_img_ID,{{MESSAGEPREFIX}}X+5,"
      "{{MESSAGEPREFIX}}Y + {{PROGRAMPREFIX}}scrollbarwidth+5)");
  out.Line("    SetSpriteDepth({{MESSAGEPREFIX}}winbg_img_ID,5)");
  out.EmptyLine();
  // OK's right edge is 5 inside the border's right edge and its top is 2 below the background; in
  // the example that is Y+167, leaving 33 of the popup's 200 for a 30-high button.
  out.Line(
      "    SetSpritePosition({{MESSAGEPREFIX}}okbtn_img_ID,"
      "getspritex({{MESSAGEPREFIX}}border_img_ID) + {{MESSAGEPREFIX}}W - "
      "getspritewidth({{MESSAGEPREFIX}}okbtn_img_ID)-5,"
      "getspritey({{MESSAGEPREFIX}}winbg_img_ID)+"
      "GetSpriteHeight({{MESSAGEPREFIX}}winbg_img_ID)+2)");
  // Depth 4 is lower than the other sprites' 5, so the buttons draw in front of the background.
  out.Line("    SetSpriteDepth({{MESSAGEPREFIX}}okbtn_img_ID,4)");
  out.EmptyLine();
  // Cancel's x is OK's x minus OK's width minus 5, so it sits 5 left of OK when both images are
  // the same width.
  out.Line(
      "    SetSpritePosition({{MESSAGEPREFIX}}cancelbtn_img_ID,"
      "getspritex({{MESSAGEPREFIX}}okbtn_img_ID)-getspritewidth({{MESSAGEPREFIX}}okbtn_img_ID)-5,"
      "getspritey({{MESSAGEPREFIX}}winbg_img_ID)+"
      "GetSpriteHeight({{MESSAGEPREFIX}}winbg_img_ID)+2)");
  out.Line("    SetSpriteDepth({{MESSAGEPREFIX}}cancelbtn_img_ID,4)");
  out.Line(Blanks{8});
  // Red title and question.
  out.Line("    {{MESSAGEPREFIX}}header_txt_ID = CreateText( \"Delete\" )");
  out.Line("    SetTextSize({{MESSAGEPREFIX}}header_txt_ID ,{{MESSAGEPREFIX}}header_txt_size)");
  out.Line(
      "    SetTextPosition({{MESSAGEPREFIX}}header_txt_ID ,{{MESSAGEPREFIX}}X+5,"
      "{{MESSAGEPREFIX}}Y+5)");
  out.Line("    SetTextColor({{MESSAGEPREFIX}}header_txt_ID ,255,0,0,255)");
  out.Line("    SetTextDepth({{MESSAGEPREFIX}}header_txt_ID ,5)");
  out.EmptyLine();
  // The question sits 25 below the top of the background, below the header.
  out.Line("    {{MESSAGEPREFIX}}message_txt_ID = CreateText( \"Are you sure ?\" )");
  out.Line("    SetTextSize({{MESSAGEPREFIX}}message_txt_ID ,{{MESSAGEPREFIX}}message_txt_size)");
  out.Line(
      "    SetTextPosition({{MESSAGEPREFIX}}message_txt_ID ,"
      "getspritex({{MESSAGEPREFIX}}winbg_img_ID)+5,getspritey({{MESSAGEPREFIX}}winbg_img_ID)+25)");
  out.Line("    SetTextColor({{MESSAGEPREFIX}}message_txt_ID ,255,0,0,255)");
  out.Line("    SetTextDepth({{MESSAGEPREFIX}}message_txt_ID ,5)");
  out.Line(Blanks{8});
  out.Line("endfunction");
  out.EmptyLine();
  out.EmptyLine();
}

// mespopup_cleanup(): removes the images, sprites and texts that setup() made.
void WriteMessagePopupCleanup(TemplatePrinter& out) {
  // Images, then sprites, then texts are deleted using the handles that setup stored, so this must
  // only run after setup.
  out.Line("function {{MESSAGEPREFIX}}cleanup()");
  out.Line("        deleteimage({{MESSAGEPREFIX}}border_img)");
  out.Line("        deleteimage({{MESSAGEPREFIX}}winbg_img)");
  out.Line("        deleteimage({{MESSAGEPREFIX}}header_img)");
  out.Line("        deleteimage({{MESSAGEPREFIX}}okbtn_img)");
  out.Line("        deleteimage({{MESSAGEPREFIX}}cancelbtn_img)");
  out.Line(Blanks{8});
  out.Line("        deletesprite({{MESSAGEPREFIX}}border_img_ID)");
  out.Line("        deletesprite({{MESSAGEPREFIX}}winbg_img_ID)");
  out.Line("        deletesprite({{MESSAGEPREFIX}}header_img_ID)");
  out.Line("        deletesprite({{MESSAGEPREFIX}}okbtn_img_ID)");
  out.Line("        deletesprite({{MESSAGEPREFIX}}cancelbtn_img_ID)");
  out.EmptyLine();
  out.Line("        DeleteText({{MESSAGEPREFIX}}header_txt_ID)", Blanks{8});
  out.Line("        DeleteText({{MESSAGEPREFIX}}message_txt_ID)", Blanks{8});
  out.Line("        Window_State = 0");
  out.EmptyLine();
  out.Line("endfunction");
  out.EmptyLine();
  out.EmptyLine();
}

}  // namespace

// The message popup include: mespopup_setup() shows the delete confirmation
// (title "Delete", question "Are you sure ?", OK and Cancel) in front of the
// record form, and mespopup_cleanup() removes it again. The text is the same
// for every field list; only the prefixes change it.
void WriteMessagePopupInc(const ProjectSettings& settings, const FieldList&, LineWriter& writer) {
  WriteHeaderComment(writer);
  TemplatePrinter out(writer, settings);
  out.EmptyLine();
  out.EmptyLine();
  // Setup is written before cleanup.
  WriteMessagePopupSetup(out);
  WriteMessagePopupCleanup(out);
}

}  // namespace tablesmith
