#!/usr/bin/env bash
# Times quillon-export, quillon and osprel against their peers and against
# the floor a Qt program cannot go below, program start included, and prints
# each as a ratio. The runs are interleaved (one run of every command, then
# the next round), so a machine that gets busier or quieter on the way
# affects all of them alike; each figure is the median of RUNS rounds
# (default 11), in wall-clock and in CPU (user + system) milliseconds.
#
#   bash scripts/compare-speed.sh [RUNS]
#
# Peers: remind | rem2pdf and pcal | ps2pdf for PDF, pcal | gs -r300 for a
# 300-dpi bitmap (installed with apt-get when missing). The floor: a minimal
# Qt program built here into a temporary folder, which writes one line of
# text as PNG or PDF off-screen, or shows an empty QtWidgets window and ends
# after its first paint. The start-up rows need an X display: $DISPLAY, or an
# Xvfb the script starts on :${QL_BENCH_DISPLAY:-99}. Both programs end after
# their first painted frame when asked to (QUILLON_STARTUP_PROBE=quit,
# OSPREL_STARTUP_PROBE=quit); the designer opens a calendar file from its
# recent-files list, so its first frame has a page on it.
set -euo pipefail

runs=${1:-11}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bin=${QL_BIN:-$here/build/bin}
exporter=$bin/quillon-export
input=$here/calpanel/tests/data/documents/notes.qlf
out=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$out"
}
trap cleanup EXIT

need=()
for p in remind pcal ghostscript poppler-utils g++ pkg-config; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${need[@]}"
fi
for p in quillon-export quillon osprel; do
  [ -x "$bin/$p" ] || { echo "No $bin/$p: build first" >&2; exit 2; }
done

# The floor: the least a Qt program does to write one line of text, or to
# show a window and paint it once.
cat > "$out/minimal.cpp" <<'CPP'
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstring>

class Window : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).drawText(20, 20, QStringLiteral("January 2027"));
        if (!m_done) {
            m_done = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
    }
    bool m_done = false;
};

int main(int argc, char **argv)
{
    if (argc == 2 && std::strcmp(argv[1], "window") == 0) {
        QApplication app(argc, argv);
        Window w;
        w.resize(613, 420);
        w.show();
        return app.exec();
    }
    if (argc != 3)
        return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int one = 1;
    QGuiApplication app(one, argv);
    const QString text = QStringLiteral("January 2027");
    if (std::strcmp(argv[1], "png") == 0) {
        QImage image(816, 1056, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.drawText(100, 100, text);
        p.end();
        return image.save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 1;
    }
    QPdfWriter pdf(QString::fromLocal8Bit(argv[2]));
    QPainter p(&pdf);
    p.drawText(100, 100, text);
    return p.end() ? 0 : 1;
}
CPP
# shellcheck disable=SC2046
g++ -O2 -fPIC -std=c++17 -o "$out/minimal" "$out/minimal.cpp" \
  $(pkg-config --cflags --libs Qt6Widgets Qt6Gui Qt6Core)

if [ -z "${DISPLAY:-}" ]; then
  export DISPLAY=:${QL_BENCH_DISPLAY:-99}
  Xvfb "$DISPLAY" -screen 0 1280x1024x24 >/dev/null 2>&1 &
  xvfb_pid=$!
  sleep 1
fi

# The designer keeps its settings beside its program when it may write there:
# a copy in the temporary folder starts with the calendar file as its most
# recent file, and touches no settings of the user's.
mkdir -p "$out/designer" "$out/tray"
cp "$bin/quillon" "$out/designer/"
printf '[MRU]\nFile1=%s\n' "$input" > "$out/designer/QL.ini"
printf 'REM 5 Jan 2027 MSG Dentist 9:30\nREM 12 Jan 2027 MSG Team meeting\nREM 19 Jan 2027 MSG Call Mum\n' \
  > "$out/notes.rem"

labels=() commands=()
add() { labels+=("$1"); commands+=("$2"); }
q=$exporter
add export1 "'$q' '$input' -o '$out/q1.pdf'"
add export12 "'$q' '$input' --months 12 -o '$out/q12.pdf'"
add rem1 "remind -pp '$out/notes.rem' 1 Jan 2027 | rem2pdf > '$out/r1.pdf'"
add rem12 "remind -pp12 '$out/notes.rem' 1 Jan 2027 | rem2pdf > '$out/r12.pdf'"
add pcal1 "pcal 1 2027 | ps2pdf - '$out/p1.pdf'"
add pcal12 "pcal 1 2027 12 | ps2pdf - '$out/p12.pdf'"
add png300 "'$q' '$input' --zoom 312 -o '$out/q300.png'"
add gs300 "pcal 1 2027 | gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r300 -sOutputFile='$out/g300.png' -"
add png100 "'$q' '$input' -o '$out/q100.png'"
add floorpng "'$out/minimal' png '$out/m.png'"
add floorpdf "'$out/minimal' pdf '$out/m.pdf'"
add designer "QUILLON_STARTUP_PROBE=quit '$out/designer/quillon'"
add osprel "OSPREL_STARTUP_PROBE=quit OSPREL_DATA_FOLDER='$out/tray/' OSPREL_INSTANCE_KEY=bench-\$\$ '$bin/osprel'"
add window "'$out/minimal' window"

declare -A wall cpu
# One run: wall and CPU (children's user + system) milliseconds.
run_once() {
  local t0 t1 c
  t0=$(date +%s%N)
  /usr/bin/time -f '%U %S' -o "$out/cpu" sh -c "$1" >/dev/null 2>&1 || true
  t1=$(date +%s%N)
  c=$(tail -1 "$out/cpu" | awk '{printf "%d", ($1 + $2) * 1000}')
  echo "$(( (t1 - t0) / 1000000 )) $c"
}
for i in "${!commands[@]}"; do run_once "${commands[$i]}" >/dev/null; done # warm-up
for _ in $(seq "$runs"); do
  for i in "${!commands[@]}"; do
    read -r w c < <(run_once "${commands[$i]}")
    wall[${labels[$i]}]+="$w "
    cpu[${labels[$i]}]+="$c "
  done
done
median() { tr ' ' '\n' | grep -v '^$' | sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }
for l in "${labels[@]}"; do
  wall[$l]=$(echo "${wall[$l]}" | median)
  cpu[$l]=$(echo "${cpu[$l]}" | median)
done
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }

echo "median of $runs interleaved rounds, program start included (ms: wall / CPU)"
printf '%-38s %13s %13s %8s %8s %7s\n' "comparison" "ours" "theirs" "wall" "CPU" "target"
row() { # label, ours, theirs, target
  printf '%-38s %6s/%-6s %6s/%-6s %7sx %7sx %7s\n' "$1" "${wall[$2]}" "${cpu[$2]}" \
    "${wall[$3]}" "${cpu[$3]}" "$(ratio "${wall[$2]}" "${wall[$3]}")" \
    "$(ratio "${cpu[$2]}" "${cpu[$3]}")" "$4"
}
row "1-month PDF vs remind|rem2pdf" export1 rem1 ""
row "1-month PDF vs pcal|ps2pdf" export1 pcal1 ""
row "12-month PDF vs remind|rem2pdf" export12 rem12 "<=0.6"
row "12-month PDF vs pcal|ps2pdf" export12 pcal12 ""
row "300-dpi PNG vs pcal|gs -r300" png300 gs300 "<=0.5"
row "100% PNG vs minimal Qt PNG" png100 floorpng "<=1.15"
row "1-month PDF vs minimal Qt PDF" export1 floorpdf "<=1.15"
row "designer first paint vs Qt window" designer window "<=1.2"
row "osprel first paint vs Qt window" osprel window "<=1.2"
size() { stat -c %s "$1"; }
printf '%-38s %13s %13s %8sx %17s\n' "1-month PDF size vs rem2pdf (bytes)" "$(size "$out/q1.pdf")" \
  "$(size "$out/r1.pdf")" "$(ratio "$(size "$out/q1.pdf")" "$(size "$out/r1.pdf")")" "<=1.2"
printf '%-38s %13s %13s %8sx\n' "12-month PDF size vs rem2pdf (bytes)" "$(size "$out/q12.pdf")" \
  "$(size "$out/r12.pdf")" "$(ratio "$(size "$out/q12.pdf")" "$(size "$out/r12.pdf")")"
