/*
 * Generates the BASIC text of the list view include by pushing template lines through a
 * TemplatePrinter, which fills the {{PROGRAMPREFIX}} and {{LISTPREFIX}} placeholders from the
 * project settings. WriteListInc writes a header comment and then three generated functions in
 * order: list_init, list_load and list_cleanup. list_init is built from four helpers whose output
 * order forms a chain, because each generated placement reads the size or position of sprites
 * placed before it. The field list is ignored, so the output is the same for every table; all
 * state the generated functions share lives in generated globals.
 */
#include "generator/Generators.h"
#include "generator/TemplatePrinter.h"

namespace tablesmith {
namespace {

// The scroll bar width in pixels, then the theme images and one sprite per image. The close
// icon and the start/back/forward/end buttons stay commented out.
void WriteListInitImagesAndSprites(TemplatePrinter& out) {
  // When percentPixel is 0, scrollbarwidth is taken as a percentage of w and turned into pixels: 5
  // with a w of 800 gives (5 * 800) / 100 = 40. Any other value leaves it as a pixel count. Every
  // later size built from scrollbarwidth relies on this running first.
  out.Line("    If {{PROGRAMPREFIX}}percentPixel = 0");
  out.Line(
      "        {{PROGRAMPREFIX}}scrollbarwidth =  ({{PROGRAMPREFIX}}scrollbarwidth * w) / 100");
  out.Line("    EndIF");
  out.Line(Blanks{4});
  // Each path is theme joined directly to a file name, so theme needs its trailing folder
  // separator: "media/" gives "media/border.png".
  out.Line(
      "    {{LISTPREFIX}}border_img        = LoadImage({{PROGRAMPREFIX}}theme+\"border.png\")");
  out.Line("    {{LISTPREFIX}}winbg_img         = LoadImage({{PROGRAMPREFIX}}theme+\"win.png\")");
  out.Line(
      "    {{LISTPREFIX}}header_img         = LoadImage({{PROGRAMPREFIX}}theme+\"winheader.png\")");
  out.Line(
      "    {{LISTPREFIX}}scrollbg_img      = LoadImage({{PROGRAMPREFIX}}theme+\"sidebg.png\")");
  out.Line(
      "    {{LISTPREFIX}}scrolldown_img     = LoadImage({{PROGRAMPREFIX}}theme+\"downimage.png\")");
  out.Line(
      "    {{LISTPREFIX}}scrollup_img      = LoadImage({{PROGRAMPREFIX}}theme+\"upimage.png\")");
  out.Line(
      "    {{LISTPREFIX}}thumb_img        = LoadImage({{PROGRAMPREFIX}}theme+\"scrimage.png\")");
  out.Line(
      "    {{LISTPREFIX}}insert_img        = LoadImage({{PROGRAMPREFIX}}theme+\"insert.png\")");
  out.Line(
      "    {{LISTPREFIX}}change_img        = LoadImage({{PROGRAMPREFIX}}theme+\"change.png\")");
  out.Line(
      "    {{LISTPREFIX}}delete_img        = LoadImage({{PROGRAMPREFIX}}theme+\"delete.png\")");
  out.Line("    {{LISTPREFIX}}closebtn_img      = LoadImage({{PROGRAMPREFIX}}theme+\"close.png\")");
  out.Line(
      "    {{LISTPREFIX}}footer_img           = LoadImage({{PROGRAMPREFIX}}theme+"
      "\"winfooter.png\")");
  out.EmptyLine();
  out.EmptyLine();
  out.Line(
      "    //{{LISTPREFIX}}close_img_id            = LoadImage({{PROGRAMPREFIX}}theme+"
      "\"closeicon.png\")");
  out.Line(
      "    //{{LISTPREFIX}}start_img_id            = LoadImage({{PROGRAMPREFIX}}theme+"
      "\"begin.png\")");
  out.Line(
      "    //{{LISTPREFIX}}end_img_id              = LoadImage({{PROGRAMPREFIX}}theme+"
      "\"end.png\")");
  out.Line(
      "    //{{LISTPREFIX}}back_img_id            = LoadImage({{PROGRAMPREFIX}}theme+"
      "\"back.png\")");
  out.Line(
      "    //{{LISTPREFIX}}forw_img_id          = LoadImage({{PROGRAMPREFIX}}theme+\"forw.png\")");
  out.Line(Blanks{4});
  out.EmptyLine();
  // Each sprite takes the image loaded above. The sprite variables made here are the ones that
  // every later layout, input and cleanup line refers to.
  out.Line("    {{LISTPREFIX}}border_img_ID         = CreateSprite({{LISTPREFIX}}border_img)");
  out.Line("    {{LISTPREFIX}}winbg_img_ID        = CreateSprite({{LISTPREFIX}}winbg_img)");
  out.Line("    {{LISTPREFIX}}header_img_ID        = CreateSprite({{LISTPREFIX}}header_img)");
  out.Line("    {{LISTPREFIX}}scrollbg_img_ID        = CreateSprite({{LISTPREFIX}}scrollbg_img)");
  out.Line("    {{LISTPREFIX}}scrollup_img_ID      = CreateSprite({{LISTPREFIX}}scrollup_img)");
  out.Line("    {{LISTPREFIX}}scrolldown_img_ID     = CreateSprite({{LISTPREFIX}}scrolldown_img)");
  out.Line("    {{LISTPREFIX}}thumb_img_ID         = CreateSprite({{LISTPREFIX}}thumb_img)");
  out.Line("    {{LISTPREFIX}}insert_img_id         = CreateSprite({{LISTPREFIX}}insert_img)");
  out.Line("    {{LISTPREFIX}}change_img_id         = CreateSprite({{LISTPREFIX}}change_img)");
  out.Line("    {{LISTPREFIX}}delete_img_id         = CreateSprite({{LISTPREFIX}}delete_img)");
  out.Line("    {{LISTPREFIX}}closebtn_img_id         = CreateSprite({{LISTPREFIX}}closebtn_img)");
  out.Line("    {{LISTPREFIX}}footer_img_id         = CreateSprite({{LISTPREFIX}}footer_img)");
  out.Line(Blanks{4});
  out.Line(Blanks{4});
  out.Line("    //{{LISTPREFIX}}close_img         = CreateSprite({{LISTPREFIX}}close_img_id)");
  out.Line("    //{{LISTPREFIX}}start_img         = CreateSprite({{LISTPREFIX}}start_img_id)");
  out.Line("    //{{LISTPREFIX}}end_img         = CreateSprite({{LISTPREFIX}}end_img_id)");
  out.Line("    //{{LISTPREFIX}}back_img         = CreateSprite({{LISTPREFIX}}back_img_id)");
  out.Line("    //{{LISTPREFIX}}forw_img         = CreateSprite({{LISTPREFIX}}forw_img_id)");
  out.EmptyLine();
  out.Line(Blanks{4});
  // The header text is only created here. Its size, position, colour and depth are set once the
  // header sprite has been placed.
  out.Line("    {{LISTPREFIX}}header_txt_ID = CreateText( \"Listview\")");
  out.Line(Blanks{12});
}

// Frame, header bar and header text.
void WriteListInitFrameAndHeader(TemplatePrinter& out) {
  // The frame first covers the full w by h area at x,y. The button section later sets its height
  // again so that it reaches below the buttons.
  out.Line("    SetSpriteSize({{LISTPREFIX}}border_img_ID ,{{LISTPREFIX}}w,{{LISTPREFIX}}h)");
  out.Line("    SetSpritePosition({{LISTPREFIX}}border_img_ID,{{LISTPREFIX}}x, {{LISTPREFIX}}y)");
  // Lower depth draws in front: the frame at 1501 sits behind the header and row panel at 1500,
  // which sit behind the header text and scroll background at 1499.
  out.Line("    SetSpriteDepth({{LISTPREFIX}}border_img_ID,1501)");
  out.Line(Blanks{12});
  out.Line("    //header");
  // The header is 8 pixels narrower than the frame and shifted 4 to the right, which leaves 4
  // pixels on each side. Its height is scrollbarwidth: a 400-wide frame gives a header 392 wide
  // and 40 high at x+4, y+2.
  out.Line(
      "    SetSpriteSize({{LISTPREFIX}}header_img_ID,"
      "getspritewidth({{LISTPREFIX}}border_img_ID)-8,{{PROGRAMPREFIX}}scrollbarwidth)");
  out.Line(
      "    SetSpritePosition({{LISTPREFIX}}header_img_ID,"
      "getspritex({{LISTPREFIX}}border_img_ID)+4,getspritey({{LISTPREFIX}}border_img_ID)+2)");
  out.Line("    SetSpriteDepth({{LISTPREFIX}}header_img_ID,1500)");
  out.EmptyLine();
  out.EmptyLine();
  // The generated code reuses w as the header text offset. It is scrollbarwidth minus textsize
  // plus 4, halved: 40 and 20 give (40 - 20 + 4) / 2 = 12, added to both the x and the y of the
  // header sprite.
  out.Line("    w = ({{PROGRAMPREFIX}}scrollbarwidth - {{PROGRAMPREFIX}}textsize+4) / 2");
  out.EmptyLine();
  out.Line("    SetTextSize({{LISTPREFIX}}header_txt_ID,{{PROGRAMPREFIX}}textsize+4)");
  out.Line(
      "    SetTextPosition({{LISTPREFIX}}header_txt_ID,"
      "getspritex({{LISTPREFIX}}header_img_ID) + w,getspritey({{LISTPREFIX}}header_img_ID) + w)");
  out.Line("    SetTextColor({{LISTPREFIX}}header_txt_ID,0,0,0,255)");
  out.Line("    SetTextDepth({{LISTPREFIX}}header_txt_ID,1499)", Blanks{40});
  out.Line(Blanks{200});
}

// Row panel, scroll bar (background, up, down, thumb) and footer bar.
void WriteListInitRowsScrollBarAndFooter(TemplatePrinter& out) {
  out.Line("    //window");
  out.Line(Blanks{4});
  // The row panel is 16 narrower than the list and starts scrollbarwidth + 4 below Y. That is 2
  // pixels under the header's bottom, since the header top is Y+2 and its height is
  // scrollbarwidth. With h at 500 and scrollbarwidth at 40 the panel is 500 - 40 - 40 + 4 = 424
  // high.
  out.Line(
      "    SetSpriteSize({{LISTPREFIX}}winbg_img_ID,{{LISTPREFIX}}w - 16,"
      "{{LISTPREFIX}}H-GetSpriteHeight({{LISTPREFIX}}header_img_ID)-"
      "{{PROGRAMPREFIX}}scrollbarwidth + 4)");
  out.Line(
      "    SetSpritePosition({{LISTPREFIX}}winbg_img_ID,"
      "getspritex({{LISTPREFIX}}header_img_ID) + 4,"
      "{{LISTPREFIX}}Y + {{PROGRAMPREFIX}}scrollbarwidth+4)");
  out.Line("    SetSpriteDepth({{LISTPREFIX}}winbg_img_ID,1500)", Blanks{4});
  out.Line(Blanks{4});
  out.Line("    //scroll background");
  // The scroll background reads the row panel's height, so the panel must be sized first. The
  // background is scrollbarwidth wide, right-aligned to the header's right edge, and starts at the
  // header's bottom.
  out.Line(
      "    SetSpriteSize({{LISTPREFIX}}scrollbg_img_ID,{{PROGRAMPREFIX}}scrollbarwidth,"
      "GetSpriteHeight({{LISTPREFIX}}winbg_img_ID)-{{PROGRAMPREFIX}}scrollbarwidth)");
  out.Line(
      "    SetSpritePosition({{LISTPREFIX}}scrollbg_img_ID,"
      "GetSpriteX({{LISTPREFIX}}header_img_ID)+GetSpriteWidth({{LISTPREFIX}}header_img_ID)- "
      "GetSpriteWidth({{LISTPREFIX}}scrollbg_img_ID),"
      "GetSpriteY({{LISTPREFIX}}header_img_ID)+GetSpriteHeight({{LISTPREFIX}}header_img_ID))");
  out.Line("    SetSpriteDepth({{LISTPREFIX}}scrollbg_img_ID,1499)");
  out.Line(Blanks{4});
  out.Line("    //close icon on header");
  out.Line(
      "    //SetSpriteSize({{LISTPREFIX}}close_img,GetSpriteHeight({{LISTPREFIX}}header_img)-6 ,"
      "GetSpriteHeight({{LISTPREFIX}}header_img)-6)");
  out.Line(
      "    //SetSpritePosition({{LISTPREFIX}}close_img,GetSpriteX({{LISTPREFIX}}scrollbg_img),"
      "GetSpriteY({{LISTPREFIX}}header_img)+3)");
  out.Line("    //SetSpriteDepth({{LISTPREFIX}}close_img,1400)");
  out.Line(Blanks{4});
  out.Line(Blanks{4});
  out.Line("    //scroll image up");
  out.Line(
      "    SetSpriteSize({{LISTPREFIX}}scrollup_img_ID,{{PROGRAMPREFIX}}scrollbarwidth,"
      "{{PROGRAMPREFIX}}scrollbarwidth)");
  // The up and down buttons share an x that is 6 pixels in from the list's right edge. Up lines up
  // with the panel's top; down ends flush with the panel's bottom, at panel y plus panel height
  // minus its own height.
  out.Line(
      "    SetSpritePosition({{LISTPREFIX}}scrollup_img_ID,"
      "{{LISTPREFIX}}X+{{LISTPREFIX}}w-GetSpriteWidth({{LISTPREFIX}}scrollup_img_ID)-6,"
      "GetSpriteY({{LISTPREFIX}}winbg_img_ID))");
  out.Line("    SetSpriteDepth({{LISTPREFIX}}scrollup_img_ID,1450)");
  out.Line(Blanks{4});
  out.Line("    // scroll down image");
  out.Line(
      "    SetSpriteSize({{LISTPREFIX}}scrolldown_img_ID,{{PROGRAMPREFIX}}scrollbarwidth,"
      "{{PROGRAMPREFIX}}scrollbarwidth)");
  out.Line(
      "    SetSpritePosition({{LISTPREFIX}}scrolldown_img_ID,"
      "{{LISTPREFIX}}X+{{LISTPREFIX}}w-GetSpriteWidth({{LISTPREFIX}}scrolldown_img_ID)-6,"
      "GetSpriteHeight({{LISTPREFIX}}winbg_img_ID)+GetSpriteY({{LISTPREFIX}}winbg_img_ID)-"
      "GetSpriteHeight({{LISTPREFIX}}scrolldown_img_ID))");
  out.Line("    SetSpriteDepth({{LISTPREFIX}}scrolldown_img_ID,1450)");
  out.Line(Blanks{4});
  out.Line("    // thumb scroll image");
  // The thumb is scrollbarwidth minus 4 on each side. At depth 1299 it draws in front of the
  // scroll background and the buttons. Its position is left to list_load.
  out.Line(
      "    SetSpriteSize({{LISTPREFIX}}thumb_img_ID,{{PROGRAMPREFIX}}scrollbarwidth-4,"
      "{{PROGRAMPREFIX}}scrollbarwidth-4)");
  out.Line(
      "    //SetSpritePosition({{LISTPREFIX}}thumb_img_id,100,100) "
      "//GetSpriteY({{LISTPREFIX}}scrollup_img_ID))");
  out.EmptyLine();
  out.Line("    SetSpriteDepth({{LISTPREFIX}}thumb_img_ID,1299)");
  out.Line(Blanks{4});
  out.Line(Blanks{4});
  // The footer matches the row panel's x and sits directly under it, one scrollbarwidth high. The
  // buttons below it and the footer text shown on row selection are placed against it.
  out.Line(
      "    SetSpriteSize({{LISTPREFIX}}footer_img_ID,{{LISTPREFIX}}W-16,"
      "{{PROGRAMPREFIX}}scrollbarwidth)");
  out.Line(
      "    SetSpritePosition({{LISTPREFIX}}footer_img_ID,GetSpriteX({{LISTPREFIX}}winbg_img_id),"
      "GetSpriteHeight({{LISTPREFIX}}winbg_img_ID)+GetSpriteY({{LISTPREFIX}}winbg_img_ID))");
  out.Line("    SetSpriteDepth({{LISTPREFIX}}footer_img_ID,1450)");
  out.EmptyLine();
}

// The navigation row stays in a block comment; the four buttons sit right to left under
// the footer, and the frame is stretched to enclose them before the rows are filled.
void WriteListInitButtons(TemplatePrinter& out) {
  out.Line("        /*");
  out.Line(
      "    SetSpriteSize({{LISTPREFIX}}start_img ,{{PROGRAMPREFIX}}scrollbarwidth,"
      "{{PROGRAMPREFIX}}scrollbarwidth)");
  out.Line(
      "    SetSpritePosition({{LISTPREFIX}}start_img,GetSpriteX({{LISTPREFIX}}footer_img),"
      "GetSpriteY({{LISTPREFIX}}footer_img)+GetSpriteHeight({{LISTPREFIX}}footer_img)+2)");
  out.Line(Blanks{4});
  out.Line(
      "    SetSpriteSize({{LISTPREFIX}}back_img ,{{PROGRAMPREFIX}}scrollbarwidth,"
      "{{PROGRAMPREFIX}}scrollbarwidth)");
  out.Line(
      "    SetSpritePosition({{LISTPREFIX}}back_img,"
      "GetSpriteX({{LISTPREFIX}}start_img)+ GetSpriteWidth({{LISTPREFIX}}start_img)+1,"
      "GetSpriteY({{LISTPREFIX}}footer_img)+GetSpriteHeight({{LISTPREFIX}}footer_img)+2)");
  out.Line(Blanks{4});
  out.Line(
      "    SetSpriteSize({{LISTPREFIX}}forw_img ,{{PROGRAMPREFIX}}scrollbarwidth,"
      "{{PROGRAMPREFIX}}scrollbarwidth)");
  out.Line(
      "    SetSpritePosition({{LISTPREFIX}}forw_img,"
      "GetSpriteX({{LISTPREFIX}}back_img)+ GetSpriteWidth({{LISTPREFIX}}back_img)+1,"
      "GetSpriteY({{LISTPREFIX}}footer_img)+GetSpriteHeight({{LISTPREFIX}}footer_img)+2)");
  out.Line(Blanks{4});
  out.Line(
      "    SetSpriteSize({{LISTPREFIX}}end_img ,{{PROGRAMPREFIX}}scrollbarwidth,"
      "{{PROGRAMPREFIX}}scrollbarwidth)");
  out.Line(
      "    SetSpritePosition({{LISTPREFIX}}end_img,"
      "GetSpriteX({{LISTPREFIX}}forw_img)+ GetSpriteWidth({{LISTPREFIX}}forw_img)+1,"
      "GetSpriteY({{LISTPREFIX}}footer_img)+GetSpriteHeight({{LISTPREFIX}}footer_img)+2)");
  out.Line("    */");
  // The buttons lie at the footer's depth: behind the record form and the
  // popup, so that a press on the form's buttons never reaches the list's.
  out.Line("    SetSpriteSize({{LISTPREFIX}}closebtn_img_id ,-1,{{PROGRAMPREFIX}}scrollbarwidth)");
  out.Line(
      "    SetSpritePosition({{LISTPREFIX}}closebtn_img_ID,"
      "{{LISTPREFIX}}X+{{LISTPREFIX}}w - getspritewidth({{LISTPREFIX}}closebtn_img_id)-8,"
      "GetSpriteY({{LISTPREFIX}}footer_img_ID)+GetSpriteHeight({{LISTPREFIX}}footer_img_ID)+2)");
  out.Line("    SetSpriteDepth({{LISTPREFIX}}closebtn_img_ID,1450)");
  out.Line(Blanks{4});
  out.Line("    SetSpriteSize({{LISTPREFIX}}delete_img_ID ,-1,{{PROGRAMPREFIX}}scrollbarwidth)");
  out.Line(
      "    SetSpritePosition({{LISTPREFIX}}delete_img_ID,"
      "GetSpriteX({{LISTPREFIX}}closebtn_img_ID)-GetSpriteWidth({{LISTPREFIX}}closebtn_img_id)-2,"
      "GetSpriteY({{LISTPREFIX}}footer_img_id)+GetSpriteHeight({{LISTPREFIX}}footer_img_id)+2)");
  out.Line("    SetSpriteDepth({{LISTPREFIX}}delete_img_ID,1450)");
  out.Line(Blanks{4});
  out.Line("    SetSpriteSize({{LISTPREFIX}}change_img_ID ,-1,{{PROGRAMPREFIX}}scrollbarwidth)");
  out.Line(
      "    SetSpritePosition({{LISTPREFIX}}change_img_id,"
      "GetSpriteX({{LISTPREFIX}}delete_img_id)-GetSpriteWidth({{LISTPREFIX}}delete_img_id)-2,"
      "GetSpriteY({{LISTPREFIX}}footer_img_id)+GetSpriteHeight({{LISTPREFIX}}footer_img_id)+2)");
  out.Line("    SetSpriteDepth({{LISTPREFIX}}change_img_id,1450)");
  out.Line(Blanks{4});
  out.Line("    SetSpriteSize({{LISTPREFIX}}insert_img_id,-1,{{PROGRAMPREFIX}}scrollbarwidth)");
  out.Line(
      "    SetSpritePosition({{LISTPREFIX}}insert_img_id,"
      "GetSpriteX({{LISTPREFIX}}change_img_id)-GetSpriteWidth({{LISTPREFIX}}change_img_id)-4,"
      "GetSpriteY({{LISTPREFIX}}footer_img_id)+GetSpriteHeight({{LISTPREFIX}}footer_img_id)+2)");
  out.Line("    SetSpriteDepth({{LISTPREFIX}}insert_img_id,1450)");
  out.Line(Blanks{4});
  // The new height runs from y to the close button's bottom plus 10: a button at 560 that is 40
  // high, with y at 100, gives 560 + 40 - 100 + 10 = 510. This line must follow the button
  // placement, since it reads the close button's position.
  out.Line(
      "    SetSpritesize({{LISTPREFIX}}border_img_ID,{{LISTPREFIX}}w, "
      "getspritey({{LISTPREFIX}}closebtn_img_id)+GetSpriteHeight({{LISTPREFIX}}closebtn_img_id)-"
      "{{LISTPREFIX}}y+10)");
  out.EmptyLine();
}

// list_init(): makes and lays out the whole list view, then fills the rows.
void WriteListInit(TemplatePrinter& out) {
  out.Line("Function {{LISTPREFIX}}init()");
  out.Line(Blanks{4});
  // These four sections must stay in this order, because each reads sprites set by an earlier one.
  // The header reads the frame, the panel reads the header, the scroll bar and footer read the
  // panel, and the buttons and the frame's new height read the footer and the close button.
  WriteListInitImagesAndSprites(out);
  WriteListInitFrameAndHeader(out);
  WriteListInitRowsScrollBarAndFooter(out);
  WriteListInitButtons(out);
  // The rows are filled only after every sprite has its final place.
  out.Line("    {{LISTPREFIX}}getrecords()");
  out.Line(Blanks{4});
  out.Line("EndFunction");
  out.EmptyLine();
}

// list_load(): thumb start position and the thumb track that the input include moves it on.
void WriteListLoad(TemplatePrinter& out) {
  // Reads the up, down and thumb sprites that list_init places, so it belongs after list_init.
  out.Line("Function  {{LISTPREFIX}}load()");
  out.Line(Blanks{8});
  out.Line(Blanks{4});
  // The thumb starts at the up button's x, 30 pixels below the button's top.
  out.Line(
      "        SetSpritePosition({{LISTPREFIX}}thumb_img_id,"
      "GetSpriteX({{LISTPREFIX}}scrollup_img_ID),GetSpriteY({{LISTPREFIX}}scrollup_img_ID)+30)");
  out.Line(Blanks{8});
  // topb is the bottom of the up button and bottomT the top of the down button. tbdiff is how far
  // the thumb's top edge can travel. With up at 100 and 40 high, down at 400 and a thumb 36 high:
  // topb is 140 and tbdiff is 400 - 140 - 36 = 224. The input include puts the thumb at topb + lp
  // * tbdiff / 100, so lp 100 brings its bottom to 400.
  out.Line(
      "        {{PROGRAMPREFIX}}topb = GetSpriteY({{LISTPREFIX}}scrollup_img_id)+"
      "GetSpriteHeight({{LISTPREFIX}}scrollup_img_id)");
  out.Line("        {{PROGRAMPREFIX}}bottomT = GetSpriteY({{LISTPREFIX}}scrolldown_img_id)");
  out.Line("        {{PROGRAMPREFIX}}thumbheight = GetSpriteHeight({{LISTPREFIX}}thumb_img_id)");
  out.Line(
      "        {{PROGRAMPREFIX}}tbdiff = {{PROGRAMPREFIX}}bottomT - {{PROGRAMPREFIX}}topb-"
      "{{PROGRAMPREFIX}}thumbheight");
  // c and totrecords restart at 0 on every load.
  out.Line("        c=0");
  out.Line("        totrecords = 0");
  out.Line("EndFunction");
  out.EmptyLine();
}

// list_cleanup(): deletes the list view's images, sprites and footer text.
void WriteListCleanup(TemplatePrinter& out) {
  out.Line("Function {{LISTPREFIX}}cleanup()");
  out.Line("    DeleteImage({{LISTPREFIX}}border_img)");
  out.Line("    DeleteImage({{LISTPREFIX}}winbg_img)");
  out.Line("    DeleteImage({{LISTPREFIX}}header_img)");
  out.Line(Blanks{4});
  out.Line("    //DeleteImage({{LISTPREFIX}}start_img_id)");
  out.Line("    //DeleteImage({{LISTPREFIX}}end_img_id)");
  out.Line("    //DeleteImage({{LISTPREFIX}}back_img_id)");
  out.Line("    //DeleteImage({{LISTPREFIX}}forw_img_id)");
  out.Line(Blanks{4});
  out.Line("    DeleteImage({{LISTPREFIX}}scrolldown_img)");
  out.Line("    DeleteImage({{LISTPREFIX}}scrollup_img)");
  out.Line("    DeleteImage({{LISTPREFIX}}scrollbg_img)");
  out.Line("    DeleteImage({{LISTPREFIX}}thumb_img)");
  out.Line("    DeleteImage({{LISTPREFIX}}closebtn_img)");
  out.Line(Blanks{4});
  // Each DeleteSprite uses a sprite variable set in list_init, so list_cleanup expects list_init
  // to have run first.
  out.Line("    DeleteSprite({{LISTPREFIX}}border_img_ID)");
  out.Line("    DeleteSprite({{LISTPREFIX}}winbg_img_ID)");
  out.Line("    DeleteSprite({{LISTPREFIX}}header_img_ID)");
  out.Line(Blanks{4});
  out.Line("//    DeleteSprite({{LISTPREFIX}}close_img)");
  out.Line("    DeleteSprite({{LISTPREFIX}}scrollup_img_ID)");
  out.Line("    DeleteSprite({{LISTPREFIX}}scrolldown_img_ID)");
  out.Line("    DeleteSprite({{LISTPREFIX}}scrollbg_img_ID)");
  out.Line("    DeleteSprite({{LISTPREFIX}}thumb_img_ID)");
  out.Line("    DeleteSprite({{LISTPREFIX}}footer_img_ID)");
  out.Line("    //DeleteSprite({{LISTPREFIX}}start_img)");
  out.Line("    //DeleteSprite({{LISTPREFIX}}end_img)");
  out.Line("    //DeleteSprite({{LISTPREFIX}}back_img)");
  out.Line("    //DeleteSprite({{LISTPREFIX}}forw_img)");
  out.Line("    DeleteSprite({{LISTPREFIX}}insert_img_ID)");
  out.Line("    DeleteSprite({{LISTPREFIX}}change_img_ID)");
  out.Line("    DeleteSprite({{LISTPREFIX}}delete_img_ID)");
  out.Line("    DeleteSprite({{LISTPREFIX}}closebtn_img_ID)");
  out.Line(Blanks{4});
  out.Line(Blanks{4});
  out.Line("    //DeleteText({{LISTPREFIX}}title_id)");
  // footer_Txt_ID is created by the row-selection code in the input include, not by list_init.
  out.Line("    DeleteText({{LISTPREFIX}}footer_Txt_ID)");
  out.Line(Blanks{4});
  out.EmptyLine();
  out.Line("EndFunction");
  out.EmptyLine();
  out.EmptyLine();
}

}  // namespace

// The list view include: list_init() loads the list view's images, makes their
// sprites, lays out frame, header, row panel, scroll bar, footer and buttons
// from the list globals and fills the rows; list_load() places the scroll thumb
// and measures its track; list_cleanup() deletes what list_init() made. The
// text depends on PROGRAMPREFIX and LISTPREFIX only: every size and position is
// read from the generated globals at run time.
void WriteListInc(const ProjectSettings& settings, const FieldList&, LineWriter& writer) {
  // The header comment is written before the printer emits any function text.
  WriteHeaderComment(writer);
  TemplatePrinter out(writer, settings);
  WriteListInit(out);
  WriteListLoad(out);
  WriteListCleanup(out);
}

}  // namespace tablesmith
