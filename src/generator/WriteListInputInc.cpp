#include "generator/Generators.h"
#include "generator/TemplatePrinter.h"

namespace tablesmith {
namespace {

// Change and delete show the selected record in the form's edit boxes, one line per field of
// a known type. A first Integer field shows the record number; the others their stored value,
// a Float with DECIMALS with that many, as the form's change compares it.
void WriteFillEditBoxes(TemplatePrinter& out, const FieldList& fields) {
  for (const auto& field : fields) {
    if (!HasKnownType(field)) continue;  // no edit box line for it
    auto f = out.WithField(field);
    if (&field == &fields.front() && ValueKindOf(field) == ValueKind::Integer) {
      out.Line(
          "                  SetEditBoxText({{FORMPREFIX}}{{FIELDNAME}}_edit_ID,"
          "Str({{PROGRAMPREFIX}}current_record))");
    } else {
      out.Line(
          "                  SetEditBoxText({{FORMPREFIX}}{{FIELDNAME}}_edit_ID,"
          "{{SHOW}}{{PROGRAMPREFIX}}db[{{PROGRAMPREFIX}}current_record].{{FIELDNAME}}"
          "{{DECIMALS_ARGUMENT}}{{SHOW_END}})");
    }
  }
}

// The Insert button's action: a new record slot, and the form to fill it.
void WriteInsertAction(TemplatePrinter& out, const FieldList& fields) {
  out.Line("                {{PROGRAMPREFIX}}formstat = 0");
  out.Line("                {{PROGRAMPREFIX}}total_records = {{PROGRAMPREFIX}}total_records + 1");
  out.Line("                {{PROGRAMPREFIX}}State = 1");
  out.Line("                {{FORMPREFIX}}setup()");
  // The new record number goes into the edit box of the table's first field.
  if (!fields.empty()) {
    auto first = out.WithField(fields.front());
    out.Line(
        "                SetEditBoxText({{FORMPREFIX}}{{FIELDNAME}}_edit_id,"
        "Str({{PROGRAMPREFIX}}total_records))");
  }
}

// The Change button's action: the form with the selected record.
void WriteChangeAction(TemplatePrinter& out, const FieldList& fields) {
  out.Line("                If {{PROGRAMPREFIX}}current_record = 0");
  out.Line(
      "                    Message(\"Please select a Record from the \"+Chr(10)+\"Listview to "
      "Change or Delete\")");
  out.Line("                    Else");
  out.Line("                    {{PROGRAMPREFIX}}formstat = 1");
  out.Line("                    {{FORMPREFIX}}setup()");
  out.Line("                    {{LISTPREFIX}}loaded =0");
  out.Line("                    {{PROGRAMPREFIX}}State = 1");
  WriteFillEditBoxes(out, fields);
  out.Line("                EndIF");
}

// The Delete button's action: the form with the selected record under the
// popup that asks whether to delete it.
void WriteDeleteAction(TemplatePrinter& out, const FieldList& fields) {
  out.Line("                If {{PROGRAMPREFIX}}current_record = 0");
  out.Line(
      "                    Message(\"Please select a Record from the \"+Chr(10)+\"Listview to "
      "Change or Delete\")");
  out.Line("                    Else");
  out.Line("                    {{PROGRAMPREFIX}}formstat = 2");
  out.Line("                    {{PROGRAMPREFIX}}State = 2");
  out.Line("                    {{FORMPREFIX}}setup()");
  out.Line("                    {{MESSAGEPREFIX}}setup()");
  WriteFillEditBoxes(out, fields);
  out.Line("                EndIF");
}

// With the keyboard option, the keys when the pointer was not pressed: Enter,
// Insert and Delete act as their buttons, the others move the selection.
void WriteListKeys(TemplatePrinter& out) {
  out.Line("        ElseIf GetRawKeyPressed(KEY_ENTER)");
  out.Line("        {{LISTPREFIX}}changerecord()");
  out.Line("        ElseIf GetRawKeyPressed(KEY_INSERT)");
  out.Line("        {{LISTPREFIX}}insertrecord()");
  out.Line("        ElseIf GetRawKeyPressed(KEY_DELETE)");
  out.Line("        {{LISTPREFIX}}deleterecord()");
  out.Line("        ElseIf GetRawKeyPressed(KEY_HOME)");
  out.Line("        {{LISTPREFIX}}select(1)");
  out.Line("        ElseIf GetRawKeyPressed(KEY_END)");
  out.Line("        {{LISTPREFIX}}select({{PROGRAMPREFIX}}total_records)");
  out.Line("        ElseIf {{PROGRAMPREFIX}}current_record = 0");
  out.Line("        // Nothing selected yet: a moving key selects the top row shown.");
  out.Line(
      "        If GetRawKeyPressed(KEY_DOWN) Or GetRawKeyPressed(KEY_UP) Or "
      "GetRawKeyPressed(KEY_PAGEDOWN) Or GetRawKeyPressed(KEY_PAGEUP)");
  out.Line("            {{LISTPREFIX}}select({{PROGRAMPREFIX}}scroll)");
  out.Line("        EndIF");
  out.Line("        ElseIf GetRawKeyPressed(KEY_DOWN)");
  out.Line("        {{LISTPREFIX}}select({{PROGRAMPREFIX}}current_record + 1)");
  out.Line("        ElseIf GetRawKeyPressed(KEY_UP)");
  out.Line("        {{LISTPREFIX}}select({{PROGRAMPREFIX}}current_record - 1)");
  out.Line("        ElseIf GetRawKeyPressed(KEY_PAGEDOWN)");
  out.Line(
      "        {{LISTPREFIX}}select({{PROGRAMPREFIX}}current_record + {{PROGRAMPREFIX}}maxrec)");
  out.Line("        ElseIf GetRawKeyPressed(KEY_PAGEUP)");
  out.Line(
      "        {{LISTPREFIX}}select({{PROGRAMPREFIX}}current_record - {{PROGRAMPREFIX}}maxrec)");
}

// A pointer press: select the row, give the pressed sprite its pressed look, then run the one
// action of the pressed button or key. With the keyboard option the keys move the selection
// instead (WriteListKeys) and the buttons call the functions their keys call too.
void WriteListInputPress(TemplatePrinter& out, const FieldList& fields, bool keyboard) {
  out.Line("    If GetPointerPressed()=1");
  out.Line("        {{LISTPREFIX}}gettextpressed()");
  out.Line(
      "        If {{PROGRAMPREFIX}}spritehit <> 0 And {{PROGRAMPREFIX}}spritehit <> "
      "{{LISTPREFIX}}border_img_ID And {{PROGRAMPREFIX}}spritehit <> {{LISTPREFIX}}winbg_img_ID");
  out.Line("            sx = GetSpriteWidth({{PROGRAMPREFIX}}spritehit)");
  out.Line("            sy = GetSpriteHeight({{PROGRAMPREFIX}}spritehit)");
  out.Line("            SetSpriteSize({{PROGRAMPREFIX}}spritehit,sx+4,sy+4)");
  out.Line("            Sync()");
  out.Line("            If {{PROGRAMPREFIX}}spritehit = {{LISTPREFIX}}scrollup_img_id");
  out.Line("                {{LISTPREFIX}}getscroll(1,0)");
  out.Line("                ElseIf {{PROGRAMPREFIX}}spritehit = {{LISTPREFIX}}scrolldown_img_ID");
  out.Line("                {{LISTPREFIX}}getscroll(1,1)");
  out.Line("                ElseIf {{PROGRAMPREFIX}}spritehit = {{LISTPREFIX}}closebtn_img_ID");
  out.Line("                {{PROGRAMPREFIX}}state=99");
  out.Line("                //{{LISTPREFIX}}cleanup()");
  if (!keyboard) {
    out.Line(
        "                ElseIf GetRawKeyPressed(KEY_DOWN) //Or {{PROGRAMPREFIX}}spritehit = "
        "{{LISTPREFIX}}forw_img_ID");
    out.Line("                {{LISTPREFIX}}getscroll(1,1)");
    out.Line(
        "                ElseIf GetRawKeyPressed(KEY_UP) //Or {{PROGRAMPREFIX}}spritehit = "
        "{{LISTPREFIX}}back_img_ID");
    out.Line("                {{LISTPREFIX}}getscroll(1,0)");
    out.Line("                ElseIf GetRawKeyPressed(KEY_PAGEDOWN)");
    out.Line("                {{LISTPREFIX}}getscroll({{PROGRAMPREFIX}}maxrec,1)");
    out.Line("                ElseIf GetRawKeyPressed(KEY_PAGEUP)");
    out.Line("                {{LISTPREFIX}}getscroll({{PROGRAMPREFIX}}maxrec,0)");
  }
  out.Line("                ElseIf {{PROGRAMPREFIX}}spritehit = {{LISTPREFIX}}insert_img_ID");
  if (keyboard) {
    out.Line("                {{LISTPREFIX}}insertrecord()");
  } else {
    WriteInsertAction(out, fields);
  }
  out.Line("                ElseIf {{PROGRAMPREFIX}}spritehit = {{LISTPREFIX}}change_img_ID");
  if (keyboard) {
    out.Line("                {{LISTPREFIX}}changerecord()");
  } else {
    WriteChangeAction(out, fields);
  }
  out.Line("                ElseIf {{PROGRAMPREFIX}}spritehit = {{LISTPREFIX}}delete_img_ID");
  if (keyboard) {
    out.Line("                {{LISTPREFIX}}deleterecord()");
  } else {
    WriteDeleteAction(out, fields);
  }
  out.Line("            EndIF");
  out.Line("            {{LISTPREFIX}}gettextPressed()");
  out.Line("            If GetSpriteExists({{PROGRAMPREFIX}}spritehit)");
  out.Line("                SetSpriteSize({{PROGRAMPREFIX}}spritehit,sx,sy)");
  out.Line("            EndIF");
  out.Line("        EndIF");
  if (keyboard) WriteListKeys(out);
  out.Line("    EndIF");
  out.Line(Blanks{4});
}

// The thumb position from the scroll position, then the mouse wheel, keys (without the keyboard
// option: with it, they move the selection) and a held pointer.
void WriteListInputScrolling(TemplatePrinter& out, bool keyboard) {
  out.Line("    If {{PROGRAMPREFIX}}total_records > {{PROGRAMPREFIX}}maxrec");
  out.Line("        {{PROGRAMPREFIX}}cc = {{PROGRAMPREFIX}}scroll + {{PROGRAMPREFIX}}maxrec");
  // The thumb runs from the top of its track (first page, 0) to its end (last
  // page, 100); with every record on one page it stays at the top.
  out.Line(
      "        {{PROGRAMPREFIX}}lp = ( ({{PROGRAMPREFIX}}scroll - 1) / "
      "({{PROGRAMPREFIX}}total_records - {{PROGRAMPREFIX}}maxrec)) * 100");
  out.Line("        Else");
  out.Line("        {{PROGRAMPREFIX}}lp = 0");
  out.Line("    EndIF");
  out.Line(Blanks{4});
  out.Line("    xx = GetSpriteX({{LISTPREFIX}}thumb_img_ID)");
  out.Line("    yy = GetSpriteY({{LISTPREFIX}}thumb_img_ID)");
  out.Line(Blanks{4});
  out.Line("    {{PROGRAMPREFIX}}newy = {{PROGRAMPREFIX}}lp * {{PROGRAMPREFIX}}tbdiff / 100");
  out.Line("    {{PROGRAMPREFIX}}newy = {{PROGRAMPREFIX}}newy + {{PROGRAMPREFIX}}topb");
  out.Line(Blanks{4});
  out.Line("    SetSpritePosition({{LISTPREFIX}}thumb_img_id,xx,{{PROGRAMPREFIX}}newy)");
  out.Line(Blanks{4});
  out.Line("    rm=GetRawMouseWheelDelta()");
  out.Line("    If rm < 0");
  out.Line("        {{LISTPREFIX}}getscroll(10,1)");
  out.Line("        ElseIf rm > 0");
  out.Line("        {{LISTPREFIX}}getscroll(10,0)");
  out.Line("    EndIF");
  out.Line(Blanks{4});
  if (!keyboard) {
    out.Line("    If GetRawKeyPressed(KEY_DOWN)");
    out.Line("        {{LISTPREFIX}}getscroll(1,1)");
    out.Line("        ElseIf GetRawKeyPressed(KEY_UP)");
    out.Line("        {{LISTPREFIX}}getscroll(1,0)");
    out.Line("        ElseIf GetRawKeyPressed(KEY_PAGEDOWN)");
    out.Line("        {{LISTPREFIX}}getscroll({{PROGRAMPREFIX}}maxrec,1)");
    out.Line("        ElseIf GetRawKeyPressed(KEY_PAGEUP)");
    out.Line("        {{LISTPREFIX}}getscroll({{PROGRAMPREFIX}}maxrec,0)");
    out.Line("    EndIF");
    out.Line(Blanks{4});
  }
  out.Line(Blanks{4});
  out.Line("    If GetPointerState() = 1");
  out.Line("        If {{PROGRAMPREFIX}}spritehit = {{LISTPREFIX}}scrollup_img_ID");
  out.Line("            {{LISTPREFIX}}getscroll(1,0)");
  out.Line("            ElseIf {{PROGRAMPREFIX}}spritehit = {{LISTPREFIX}}scrolldown_img_ID");
  out.Line("            {{LISTPREFIX}}getscroll(1,1)");
  out.Line("        EndIF");
  out.Line("    EndIF");
  out.Line(Blanks{4});
  out.Line(Blanks{4});
  out.Line(Blanks{4});
}

// list_input(): the list view's answer to the pointer, buttons, keys and wheel, every frame.
void WriteListInput(TemplatePrinter& out, const FieldList& fields, bool keyboard) {
  out.Line("Function {{LISTPREFIX}}input()");
  out.Line(Blanks{4});
  WriteListInputPress(out, fields, keyboard);
  WriteListInputScrolling(out, keyboard);
  out.Line("EndFunction");
  out.EmptyLine();
}

// list_gettextpressed(): the row text under the pointer turns red, its record becomes the
// current record and the footer shows its id.
void WriteListGetTextPressed(TemplatePrinter& out) {
  out.Line("Function {{LISTPREFIX}}gettextpressed()");
  // The rows are texts 1 to maxrec; every other text has an id of the engine's.
  out.Line("    For i=1 To {{PROGRAMPREFIX}}maxrec");
  out.Line("        If GetTextExists(i)");
  out.Line("            SetTextColor(i,0,0,0,255)");
  out.Line("            ok=GetTextHitTest(i,GetPointerX(),GetPointerY())");
  out.Line("            If ok");
  out.Line("                If GetTextExists({{LISTPREFIX}}footer_Txt_id)");
  out.Line("                    Else");
  out.Line("                    {{LISTPREFIX}}footer_Txt_id = CreateText(\"..\")");
  out.Line("                EndIF");
  out.Line("                SetTextColor(i,255,0,0,255)");
  out.Line(
      "                {{PROGRAMPREFIX}}current_record = "
      "{{PROGRAMPREFIX}}listq[{{LISTPREFIX}}tmp[i].cqnum].id");
  out.Line(
      "                SetTextString({{LISTPREFIX}}footer_Txt_ID,"
      "\"ID: \"+Str({{PROGRAMPREFIX}}listq[{{LISTPREFIX}}tmp[i].cqnum].id))");
  out.Line("                SetTextSize({{LISTPREFIX}}footer_Txt_ID,20)");
  out.Line(
      "                SetTextPosition({{LISTPREFIX}}footer_Txt_ID,"
      "GetSpriteX({{LISTPREFIX}}footer_img_id)+10,GetSpriteY({{LISTPREFIX}}footer_img_id)+2)");
  out.Line("                SetTextColor ({{LISTPREFIX}}footer_Txt_ID,0,0,0,255)");
  out.Line("                Exit");
  out.Line("            EndIF");
  out.Line("        EndIF");
  out.Line("    Next");
  out.Line(Blanks{4});
  out.Line("EndFunction");
  out.EmptyLine();
}

// list_getscroll(q,np): q records forward (np 1) or back (np 0), kept in range; rows redrawn.
void WriteListGetScroll(TemplatePrinter& out) {
  out.Line("Function {{LISTPREFIX}}getscroll(q,np)");
  out.Line("    //q - how much to scroll");
  out.Line("    // 0 = neg   1 - pos");
  out.Line(Blanks{4});
  out.Line("    If {{PROGRAMPREFIX}}total_records > {{PROGRAMPREFIX}}maxrec");
  out.Line("        If np = 1");
  out.Line("            {{PROGRAMPREFIX}}scroll = {{PROGRAMPREFIX}}scroll + q");
  // A step forward stops where the last page starts.
  out.Line(
      "            If {{PROGRAMPREFIX}}scroll > {{PROGRAMPREFIX}}total_records - "
      "{{PROGRAMPREFIX}}maxrec + 1");
  out.Line(
      "                {{PROGRAMPREFIX}}scroll = {{PROGRAMPREFIX}}total_records - "
      "{{PROGRAMPREFIX}}maxrec + 1");
  out.Line("            EndIF");
  out.Line("            Else");
  out.Line("            {{PROGRAMPREFIX}}scroll = {{PROGRAMPREFIX}}scroll - q");
  out.Line("            If {{PROGRAMPREFIX}}scroll <= 0");
  out.Line("                {{PROGRAMPREFIX}}scroll = 1");
  out.Line("            EndIF");
  out.Line("        EndIF");
  out.Line(Blanks{8});
  out.Line(Blanks{8});
  out.Line(Blanks{8});
  out.Line("    EndIF");
  out.Line("    {{LISTPREFIX}}getrecords()");
  out.Line("EndFunction");
  out.EmptyLine();
}

// With the keyboard option: the buttons' actions as functions that a button and its key call,
// written from the lines of the pointer's chain moved to the left.
void WriteListActions(TemplatePrinter& out, const FieldList& fields) {
  auto dedented = out.Dedented(12);
  out.Line("            Function {{LISTPREFIX}}insertrecord()");
  WriteInsertAction(out, fields);
  out.Line("            EndFunction");
  out.EmptyLine();
  out.Line("            Function {{LISTPREFIX}}changerecord()");
  WriteChangeAction(out, fields);
  out.Line("            EndFunction");
  out.EmptyLine();
  out.Line("            Function {{LISTPREFIX}}deleterecord()");
  WriteDeleteAction(out, fields);
  out.Line("            EndFunction");
  out.EmptyLine();
}

// With the keyboard option: list_select(target) makes record `target` (kept within the
// records) the current record and scrolls the list so that its row is shown; the rows, drawn
// again, show it selected (list_showselection, which list_getrecords calls).
void WriteListSelect(TemplatePrinter& out) {
  out.Block(R"(
Function {{LISTPREFIX}}select(target)
    If {{PROGRAMPREFIX}}total_records < 1 Then ExitFunction
    If target < 1 Then target = 1
    If target > {{PROGRAMPREFIX}}total_records Then target = {{PROGRAMPREFIX}}total_records
    {{PROGRAMPREFIX}}current_record = target
    If target < {{PROGRAMPREFIX}}scroll Then {{PROGRAMPREFIX}}scroll = target
    If target > {{PROGRAMPREFIX}}scroll + {{PROGRAMPREFIX}}maxrec - 1 Then {{PROGRAMPREFIX}}scroll = target - {{PROGRAMPREFIX}}maxrec + 1
    {{LISTPREFIX}}getrecords()
EndFunction

)");
}

// With the keyboard option: list_showselection() colours the current record's row as a click
// does (red, the others black) and shows its id in the footer.
void WriteListShowSelection(TemplatePrinter& out) {
  out.Block(R"(
Function {{LISTPREFIX}}showselection()
    For i=1 To {{PROGRAMPREFIX}}maxrec
        If GetTextExists(i)
            If {{PROGRAMPREFIX}}current_record > 0 And {{LISTPREFIX}}tmp[i].cqnum = {{PROGRAMPREFIX}}current_record
                SetTextColor(i,255,0,0,255)
                Else
                SetTextColor(i,0,0,0,255)
            EndIF
        EndIF
    Next
    If {{PROGRAMPREFIX}}current_record > 0
        If GetTextExists({{LISTPREFIX}}footer_Txt_id) = 0
            {{LISTPREFIX}}footer_Txt_id = CreateText("..")
        EndIF
        SetTextString({{LISTPREFIX}}footer_Txt_ID,"ID: "+Str({{PROGRAMPREFIX}}current_record))
        SetTextSize({{LISTPREFIX}}footer_Txt_ID,20)
        SetTextPosition({{LISTPREFIX}}footer_Txt_ID,GetSpriteX({{LISTPREFIX}}footer_img_id)+10,GetSpriteY({{LISTPREFIX}}footer_img_id)+2)
        SetTextColor({{LISTPREFIX}}footer_Txt_ID,0,0,0,255)
    EndIF
EndFunction

)");
}

}  // namespace

// The list view's input include: list_input() handles the pointer, buttons,
// keys, wheel and scroll thumb every frame and hands over to the record form
// (insert, change) or the delete popup; list_gettextpressed() selects the row
// under the pointer; list_getscroll() moves the scroll position and redraws.
void WriteListInputInc(const ProjectSettings& settings, const FieldList& fields,
                       LineWriter& writer) {
  WriteHeaderComment(writer);
  TemplatePrinter out(writer, settings);
  const bool keyboard = settings.KEYBOARD != 0;
  WriteListInput(out, fields, keyboard);
  WriteListGetTextPressed(out);
  WriteListGetScroll(out);
  if (keyboard) {
    WriteListActions(out, fields);
    WriteListSelect(out);
    WriteListShowSelection(out);
  }
}

}  // namespace tablesmith
