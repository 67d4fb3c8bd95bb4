#include "generator/Generators.h"
#include "generator/TemplatePrinter.h"

namespace tablesmith {

// The AGK project file that the IDE opens: empty export settings for the
// three targets, then the project's eleven sources under [projectfiles] and
// again under [files], always in the same order and with the same numbers.
// The IDE reads it as a key file, so its header block is made of "#" comments.
void WriteProjectFile(const ProjectSettings& settings, const FieldList&, LineWriter& writer) {
  WriteHeaderComment(writer, CommentStyle::KeyFile);
  TemplatePrinter out(writer, settings);

  // Entry 9 is the startup scene for the studio edition and the startup
  // include for any other edition text; trailing blanks do not count.
  auto startupFile = out.WithVars(
      {{"STARTUPFILE", IsEdition(settings, kAgkStudio) ? "startup.scene" : "startup.inc"}});

  out.EmptyLine();
  // Empty export settings for the three targets.
  out.Block(R"(
[apk_settings]
alias=
app_icon_path=
notif_icon_path=
app_name=
app_type=0
game_circle_api_key=
keystore_path=
orientation=0
output_path=
ouya_icon_path=
package_name=
permission_flags=7
play_app_id=
admob_app_id=
snapchat_client_id=
sdk_version=1
version_name=
version_number=0
firebase_config_path=
url_scheme=
deep_link=
arcore=0

[ipa_settings]
app_name=
app_icon_path=
build_number=
version_number=
device_type=0
facebook_id=
orientation=0
output_path=
uses_ads=0
url_scheme=
deep_link=
admob_app_id=
snapchat_client_id=
splash_2436_path=
firebase_config_path=
splash_960_path=
splash_2048_path=
splash_1136_path=
prov_profile_path=

[html5_settings]
commands_used=0
dynamic_memory=0
output_path=

)");
  // The sources, under both sections in the same order.
  out.Block(R"(
[projectfiles]
FILE_0=constants.inc;-1
FILE_1={{PROGRAMPREFIX}}fileutils.inc;-1
FILE_2={{FORMPREFIX}}.inc;-1
FILE_3={{FORMPREFIX}}input.inc;-1
FILE_4={{LISTPREFIX}}.inc;-1
FILE_5={{LISTPREFIX}}input.inc;-1
FILE_6=main.agc;-1
FILE_7={{MESSAGEPREFIX}}.inc;-1
FILE_8={{MESSAGEPREFIX}}input.inc;-1
FILE_9={{STARTUPFILE}};-1
FILE_10={{PROGRAMPREFIX}}globals.inc;-1

[files]
FILE_NAME_0=0;constants.inc;6;0
FILE_NAME_1=0;{{PROGRAMPREFIX}}fileutils.inc;55;1
FILE_NAME_2=0;{{FORMPREFIX}}.inc;73;2
FILE_NAME_3=0;{{FORMPREFIX}}input.inc;30;3
FILE_NAME_4=0;{{LISTPREFIX}}.inc;3;4
FILE_NAME_5=0;{{LISTPREFIX}}input.inc;127;5
FILE_NAME_6=1;main.agc;12;6
FILE_NAME_7=0;{{MESSAGEPREFIX}}.inc;40;7
FILE_NAME_8=0;{{MESSAGEPREFIX}}input.inc;15;8
FILE_NAME_9=0;{{STARTUPFILE}};125;9
FILE_NAME_10=0;{{PROGRAMPREFIX}}globals.inc;21;10

[watchvariables]

)");
}

}  // namespace tablesmith
