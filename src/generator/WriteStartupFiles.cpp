#include "generator/Generators.h"
#include "generator/TemplatePrinter.h"

namespace tablesmith {
namespace {

// The screen set-up functions that main.agc calls, and the fade overlay.
void WriteStartupFunctions(TemplatePrinter& out) {
  out.Block(R"(
//Scene file do not make any changes here.
global startup_base_width = 1280
global startup_base_height = 720
global startup_device_width = 1280
global startup_device_height = 720
global startup_fadesprite, startup_fadeimage as integer
global startup_tween# as float
global startup_change_window = 1
global startup_loaded = 0
global startup_sprites as integer[1]
global startup_sprites_count_x as float[1]
global startup_sprites_count_y as float[1]
global startup_text as integer[2]

function startup_create_window( winflag as integer )
    startup_change_window = winflag
endfunction

)");
  // Builds the screen once; the title is the project title as stored.
  out.Block(R"(
function startup_setup()
    if startup_loaded = 1 then exitfunction
    startup_loaded = 1
    if startup_change_window = 1
        SetVirtualResolution(startup_base_width,startup_base_height)
        SetWindowSize(startup_device_width,startup_device_height,0)
        SetClearColor(0,0,0)
    endif
    SetPhysicsWallTop(1)
    SetPhysicsWallBottom(1)
    SetPhysicsWallLeft(1)
    SetPhysicsWallRight(1)
    startup_text[1] = CreateText( "{{FHEADER}}" )
    SetTextPosition(startup_text[1],309.310089,0.454130)
    SetTextSize(startup_text[1],52.481445)
    SetTextColor(startup_text[1],249,242,11,255)
    SetTextDepth(startup_text[1],9)
    SetTextVisible(startup_text[1],1)
endfunction

function startup_sync()
    if startup_loaded = 0 then startup_setup()
    startup_tween# = 60/(1.0/GetFrameTime())
endfunction

function startup_cleanup()
    local i as integer
    if startup_loaded = 0 then exitfunction
    for i = 0 to startup_sprites.length
        if GetSpriteExists( startup_sprites[i] ) then DeleteSprite( startup_sprites[i] )
    next i
    for i = 0 to startup_text.length
        if GetTextExists( startup_text[i] ) then DeleteText( startup_text[i] )
    next i
        if GetSpriteExists(startup_fadesprite) then DeleteSprite(startup_fadesprite)
        startup_fadesprite = 0
        if GetImageExists(startup_fadeimage) then DeleteImage(startup_fadeimage)
    startup_loaded = 0
endfunction

)");
  // A black overlay whose opacity falls as percent rises; at 100 it is removed.
  out.Block(R"(
function startup_fade( percent as float )
    local fMul as float
    local i as integer
    fMul = percent / 100.0
    if fMul > 1.0 then fMul = 1.0
    if fMul < 0.0 then fMul = 0.0
    if fMul = 1.0
        if GetSpriteExists(startup_fadesprite) then DeleteSprite(startup_fadesprite)
        startup_fadesprite = 0
        if GetImageExists(startup_fadeimage) then DeleteImage(startup_fadeimage)
        exitfunction
    endif
    if startup_loaded = 0 then startup_setup()
    if not GetSpriteExists( startup_fadesprite )
        startup_fadeimage = CreateImageColor(0,0,0,255)
        startup_fadesprite = CreateSprite(startup_fadeimage)
        SetSpriteDepth(startup_fadesprite,0)
        SetSpritePosition(startup_fadesprite,0,0)
        SetSpriteSize(startup_fadesprite,GetDeviceWidth(),GetDeviceHeight())
    endif
    SetSpriteColor(startup_fadesprite,0,0,0,255-255*fMul)
endfunction

)");
}

// The scene description for the scene editor, inside an AGK block comment:
// the scene's own settings and its one item, the title text.
void WriteSceneBlock(TemplatePrinter& out) {
  out.Block(R"(

REMSTART
##################################################
#### Settings: Do not make any changes below. ####
##################################################

)");
  // The scene's own settings.
  out.Block(R"(
scenename: startup
gridx: 32.000000
gridy: 32.000000
gridon: 1
)");
  out.Line("sceneresolutiontext: L: 1280x720 (1.78)   Samsung Galaxy S3", Blanks{1});
  out.Block(R"(
screenwidth: 1280
screenheight: 720
scenebackr: 0
scenebackg: 0
scenebackb: 0
scenebacka: 255
followdeviceres: 0
basewidth: 1280
baseheight: 720
scenegravityx: 0.000000
scenegravityy: 50.000000
scenewalltop: 1
scenewallbottom: 1
scenewallleft: 1
scenewallright: 1
scenemaxpolygon: 8
scenepercentage: 0
)");
  // Its one item: the title text, placed as the code above places it.
  out.Block(R"(
spriteindex: 0
addtext: Text 1
mediatype: 2
mediavisible: 1
mediatext: {{FHEADER}}
spriteposx: 309.310089
spriteposy: 0.454130
spritesizex: 659.777344
spritesizey: 52.481445
spritecolorx: 249.858871
spritecolory: 242.156311
spritecolorz: 11.082455
spritecolorw: 255.000000
spritedepth: 9

REMEND

)");
}

}  // namespace

// The startup file: sets the window and the virtual resolution to 1280 by 720,
// makes the screen edges physics walls and shows the project title at the top.
// For the studio edition the same screen follows once more as a scene
// description for the scene editor, inside an AGK block comment.
void WriteStartupFiles(const ProjectSettings& settings, const FieldList&, LineWriter& writer) {
  WriteHeaderComment(writer);
  TemplatePrinter out(writer, settings);

  WriteStartupFunctions(out);
  // Only the studio edition goes on with the scene block; trailing blanks of
  // the stored edition do not count.
  if (!IsEdition(settings, kAgkStudio)) return;
  WriteSceneBlock(out);
}

}  // namespace tablesmith
