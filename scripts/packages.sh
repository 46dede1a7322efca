# Sourced by the other scripts: installs the Debian packages given as
# arguments when any of them is missing, running apt-get update once first.
ensure_packages() {
  local missing=()
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Everything the library, its tests and the demo need.
PYMPDF_BUILD_PACKAGES=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev zlib1g-dev libdeflate-dev libicu-dev liblcms2-dev libfreetype-dev libfontconfig-dev libharfbuzz-dev libjpeg62-turbo-dev libopenjp2-7-dev)
PYMPDF_TEST_PACKAGES=(qpdf poppler-utils mupdf-tools ghostscript python3 libxml2-utils locales libgs-common python3-pikepdf python3-pil fonts-dejavu-core fonts-urw-base35 fonts-ipaexfont-gothic fonts-wqy-microhei fonts-dejavu-extra python3-fonttools)

# Some tests run under a comma-decimal locale to prove that number
# formatting never follows the process locale.
ensure_test_locale() {
  if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf8$'; then
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    $sudo sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
    grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
    $sudo locale-gen >/dev/null
  fi
}

# Fuzz builds (PYMPDF_FUZZ=ON, scripts/fuzz.sh): clang with libFuzzer.
PYMPDF_FUZZ_PACKAGES=(clang libclang-rt-14-dev)
