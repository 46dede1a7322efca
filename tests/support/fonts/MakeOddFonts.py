# Fonts for the cases the installed fixture fonts do not show, made with
# fontTools into the folder given: restricted embedding licences (fsType),
# a face with only a Windows symbol character map, a face of one glyph and
# no characters, a face with CFF2 outlines, and a face whose one curve is
# quadratic at 2048 units per em, and a face whose vertical form of one
# character is two glyphs. Each is its own family.
import sys
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.t2CharStringPen import T2CharStringPen
from fontTools.pens.ttGlyphPen import TTGlyphPen

out = sys.argv[1]


def square(pen):
    pen.moveTo((100, 0))
    pen.lineTo((100, 600))
    pen.lineTo((500, 600))
    pen.lineTo((500, 0))
    pen.closePath()


def finish(fb, family, metrics, ascent, descent, extension, fsType=0):
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=ascent, descent=descent)
    fb.setupNameTable({'familyName': family, 'styleName': 'Regular'})
    fb.setupOS2(fsType=fsType, sTypoAscender=ascent, sTypoDescender=descent,
                usWinAscent=ascent, usWinDescent=-descent)
    fb.setupPost()
    fb.save(f"{out}/{family.replace(' ', '')}.{extension}")


SQUARE_METRICS = {'.notdef': (500, 0), 'space': (500, 0), 'A': (600, 100)}


def truetype(family, fsType=0, characters=True, symbolCmap=False, features=None):
    glyphs = ['.notdef', 'space', 'A'] if characters else ['.notdef']
    fb = FontBuilder(1000, isTTF=True)
    fb.setupGlyphOrder(glyphs)
    codes = {0x20: 'space', 0x41: 'A'} if characters else {}
    if symbolCmap:
        codes = {0xF000 + code: name for code, name in codes.items()}
    fb.setupCharacterMap(codes)
    if symbolCmap:
        # A (3,0) subtable alone: what Windows symbol fonts carry instead of
        # a Unicode one.
        cmap = fb.font['cmap']
        cmap.tables = [t for t in cmap.tables if t.platformID == 3]
        for t in cmap.tables:
            t.platEncID = 0
    outlines = {}
    for name in glyphs:
        pen = TTGlyphPen(None)
        if name == 'A':
            square(pen)
        outlines[name] = pen.glyph()
    fb.setupGlyf(outlines)
    if features:
        fb.addOpenTypeFeatures(features)
    finish(fb, family, {g: SQUARE_METRICS[g] for g in glyphs}, 800, -200, 'ttf', fsType)


def cff2(family):
    glyphs = ['.notdef', 'space', 'A']
    fb = FontBuilder(1000, isTTF=False)
    fb.setupGlyphOrder(glyphs)
    fb.setupCharacterMap({0x20: 'space', 0x41: 'A'})
    charStrings = {}
    for name in glyphs:
        pen = T2CharStringPen(None, None, CFF2=True)
        if name == 'A':
            square(pen)
        charStrings[name] = pen.getCharString()
    fb.setupCFF2(charStrings)
    finish(fb, family, SQUARE_METRICS, 800, -200, 'otf')


def curves(family):
    fb = FontBuilder(2048, isTTF=True)
    fb.setupGlyphOrder(['.notdef', 'O'])
    fb.setupCharacterMap({0x4F: 'O'})
    pen = TTGlyphPen(None)
    pen.moveTo((0, 0))
    pen.qCurveTo((1024, 2048), (2048, 0))
    pen.closePath()
    fb.setupGlyf({'.notdef': TTGlyphPen(None).glyph(), 'O': pen.glyph()})
    finish(fb, family, {'.notdef': (1024, 0), 'O': (2049, 0)}, 1600, -448, 'ttf')


truetype('Pym Restricted', fsType=0x0002)
truetype('Pym Restricted Print', fsType=0x0002 | 0x0004)
truetype('Pym Bitmap Only', fsType=0x0200)
truetype('Pym Symbol Map', symbolCmap=True)
truetype('Pym Tiny', characters=False)
cff2('Pym CFF Two')
# Set vertically, A becomes space and A: one character, two glyphs.
truetype('Pym Split', features='feature vert { sub A by space A; } vert;')
curves('Pym Curves')
