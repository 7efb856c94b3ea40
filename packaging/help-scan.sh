# Reads the program's --help text (on standard input) for what the manual
# page and the shell completions list, so that both follow the help.
# Sourced by make-manpage and make-completions.

# The subcommand names: the first word of each indented line of a
# "Subcommands:" or "Commands:" section (any case).
help_subcommands() {
  awk '
    /^[^ \t]/ { in_section = tolower($0) ~ /^(sub)?commands:?[ \t]*$/; next }
    /^[ \t]*$/ { if (in_section) in_section = 0; next }
    in_section && $1 ~ /^[a-z][a-z0-9-]*$/ { print $1 }
  '
}

# One line per long option: NAME KIND [CHOICE...], where KIND is "flag"
# (takes no value), "file" (a file or path), "choice" (one of the words
# after it) or "value" (anything else). The value part is what follows the
# option names up to the gap before the description.
help_options() {
  awk '
    /^[ \t]+-/ {
      line = $0
      sub(/^[ \t]+/, "", line)
      names = line; sub(/[ \t].*$/, "", names)
      rest = substr(line, length(names) + 1)
      value = rest; sub(/^[ \t]/, "", value)
      if (rest ~ /^[ \t][ \t]/ || rest == "") value = ""
      sub(/[ \t][ \t].*$/, "", value)
      kind = "value"; choices = ""
      if (value == "") kind = "flag"
      else if (match(value, /\{[^}]*\}/)) {
        kind = "choice"; choices = substr(value, RSTART + 1, RLENGTH - 2); gsub(/[,|]/, " ", choices)
      } else if (value ~ /[A-Za-z]+\|[A-Za-z]+/) {
        kind = "choice"; choices = value; gsub(/\|/, " ", choices)
      } else if (toupper(value) ~ /FILE|PATH|DIR/) kind = "file"
      n = split(names, parts, ",")
      for (i = 1; i <= n; ++i) if (parts[i] ~ /^--[A-Za-z0-9]/) print parts[i], kind, choices
    }
  '
}
