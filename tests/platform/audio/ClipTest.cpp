// Clips: recipes render to the same PCM on every load with the length and loudness they ask for;
// WAV files decode; bad data gives one error line naming file, line and field, and a silent clip.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Pcm.h"
#include "platform/audio/Synthesizer.h"
#include "platform/audio/WavFile.h"
#include "platform/resources/ResourceStore.h"

namespace fs {
namespace {

const std::string kFixtures = std::string(FS_SOURCE_DIR) + "/tests/fixtures/audio";

// Loudness of a stretch of a mono clip (root mean square).
float Rms(const Pcm& pcm, float from, float to) {
  int64_t a = static_cast<int64_t>(from * pcm.sampleRate), b = static_cast<int64_t>(to * pcm.sampleRate);
  double sum = 0;
  for (int64_t i = a; i < b; ++i)
    sum += pcm.samples[static_cast<size_t>(i * pcm.channels)] * pcm.samples[static_cast<size_t>(i * pcm.channels)];
  return static_cast<float>(std::sqrt(sum / std::max<int64_t>(b - a, 1)));
}

TEST(AudioClip, RecipeRendersTheSameSamplesOnEveryLoadWithItsLengthAndPeak) {
  World world;
  Log::Capture log;
  std::vector<float> first;
  for (int run = 0; run < 2; ++run) {
    ResourceStore store(kFixtures);
    AudioClip* blip = store.Load<AudioClip>("Sounds/Effects/Blip");
    ASSERT_NE(blip, nullptr);
    EXPECT_EQ(blip->frames(), 12000);  // 0.25 s at 48 kHz: the longest layer
    EXPECT_FLOAT_EQ(blip->length(), 0.25f);
    EXPECT_EQ(blip->channels(), 1);
    EXPECT_NEAR(blip->pcm()->Peak(), 0.8f, 1e-6f);  // normalised to "peak"
    if (run == 0)
      first = blip->pcm()->samples;
    else
      EXPECT_EQ(blip->pcm()->samples, first);
  }
  EXPECT_EQ(log.CountLevel(Log::Level::Error), 0);
}

TEST(AudioClip, PannedLayersMakeAStereoClipAndLayersStartWhereTheySay) {
  World world;
  ResourceStore store(kFixtures);
  AudioClip* spark = store.Load<AudioClip>("Sounds/Effects/Spark");
  ASSERT_NE(spark, nullptr);
  EXPECT_EQ(spark->channels(), 2);
  EXPECT_EQ(spark->frames(), 14400);  // the saw layer ends at 0.1 + 0.2 s
  const Pcm& pcm = *spark->pcm();
  // Before 0.1 s only the left-panned triangle plays: the right side carries half of it.
  double left = 0, right = 0;
  for (int i = 0; i < 4800; ++i) {
    left += std::fabs(pcm.samples[2 * i]);
    right += std::fabs(pcm.samples[2 * i + 1]);
  }
  EXPECT_NEAR(right / left, 0.5, 1e-3);
}

TEST(AudioClip, EveryWaveformRendersWithinItsVolume) {
  for (Waveform w : {Waveform::sine, Waveform::square, Waveform::saw, Waveform::triangle, Waveform::noise}) {
    Synthesizer::Recipe r;
    SynthLayer l;
    l.wave = w;
    l.frequency = w == Waveform::noise ? 0.f : 220.f;
    l.duration = 0.1f;
    l.volume = 0.5f;
    r.layers.push_back(l);
    Pcm pcm = Synthesizer::Render(r);
    SCOPED_TRACE(static_cast<int>(w));
    EXPECT_EQ(pcm.frames(), 4800);
    EXPECT_GT(pcm.Peak(), 0.3f);
    EXPECT_LT(pcm.Peak(), 0.5f * 1.1f);  // band-limited edges may overshoot a little
    EXPECT_GT(Rms(pcm, 0.02f, 0.07f), 0.1f);
  }
}

TEST(AudioClip, NoiseFollowsItsSeed) {
  Synthesizer::Recipe r;
  SynthLayer l;
  l.wave = Waveform::noise;
  l.frequency = 0;
  l.duration = 0.05f;
  r.layers.push_back(l);
  Pcm a = Synthesizer::Render(r), b = Synthesizer::Render(r);
  r.layers[0].seed = 2;
  Pcm c = Synthesizer::Render(r);
  EXPECT_EQ(a.samples, b.samples);
  EXPECT_NE(a.samples, c.samples);
}

TEST(AudioClip, SequenceLoopLastsItsStepsAndPlaysOnItsNotes) {
  World world;
  ResourceStore store(kFixtures);
  AudioClip* loop = store.Load<AudioClip>("Sounds/Musics/Loop");
  ASSERT_NE(loop, nullptr);
  EXPECT_EQ(loop->frames(), 96000);  // 16 steps of a sixteenth at 120 bpm = 2 s
  const Pcm& pcm = *loop->pcm();
  // Notes at steps 0, 4 and 8 (0.125 s each); step 12 only has the drum, which is over by 0.05 s.
  EXPECT_GT(Rms(pcm, 0.0f, 0.1f), 0.05f);
  EXPECT_GT(Rms(pcm, 0.5f, 0.6f), 0.05f);
  EXPECT_LT(Rms(pcm, 1.6f, 1.85f), 1e-4f);
  // The last note (C5 at 1.875 s, 0.4 s long) rings past the loop's end and folds onto its start,
  // so the seam is continuous: the loop's first samples carry that tail.
  Synthesizer::Recipe alone;
  alone.sequence = loop->sequence;
  alone.sequence.tracks.resize(1);
  alone.sequence.tracks[0].notes.assign(16, "-");
  alone.sequence.tracks[0].notes[15] = "C5";
  Pcm tail = Synthesizer::Render(alone);
  EXPECT_GT(Rms(tail, 0.0f, 0.2f), 0.01f);
}

TEST(AudioClip, NoteNames) {
  struct Case {
    const char* note;
    float hz;  // 0: not a note
  };
  for (Case c : {Case{"A4", 440.f},
                 {"C4", 261.6256f},
                 {"A#3", 233.0819f},
                 {"Bb3", 233.0819f},
                 {"c5", 523.2511f},
                 {"C-1", 8.175799f},
                 {"H4", 0},
                 {"A", 0},
                 {"A44", 0},
                 {"#4", 0},
                 {"", 0}}) {
    auto f = Synthesizer::NoteFrequency(c.note);
    SCOPED_TRACE(c.note);
    if (c.hz == 0)
      EXPECT_FALSE(f.has_value());
    else
      EXPECT_NEAR(f.value_or(0.f), c.hz, 1e-3f);
  }
}

TEST(AudioClip, WavFileDecodesToItsChannelsRateAndSamples) {
  World world;
  Log::Capture log;
  ResourceStore store(kFixtures);
  AudioClip* tone = store.Load<AudioClip>("Wav/Tone");
  ASSERT_NE(tone, nullptr);
  EXPECT_EQ(log.CountLevel(Log::Level::Error), 0);
  EXPECT_EQ(tone->channels(), 2);
  EXPECT_EQ(tone->frequency(), 22050);
  EXPECT_EQ(tone->frames(), 2205);
  EXPECT_NEAR(tone->length(), 0.1f, 1e-6f);
  EXPECT_NEAR(tone->pcm()->Peak(), 0.5f, 1e-3f);  // left is a half-scale sine, right is silent
  EXPECT_EQ(tone->pcm()->samples[1], 0.f);

  // Our own encoder and decoder agree.
  Pcm back;
  std::string error;
  ASSERT_TRUE(WavFile::Decode(WavFile::Encode16(*tone->pcm()), back, error)) << error;
  ASSERT_EQ(back.samples.size(), tone->pcm()->samples.size());
  for (size_t i = 0; i < back.samples.size(); ++i) ASSERT_NEAR(back.samples[i], tone->pcm()->samples[i], 1e-4f);
}

TEST(AudioClip, BrokenWavBytesAreRefusedWithAReason) {
  Pcm ok;
  ok.channels = 1;
  ok.samples = {0.f, 0.5f, -0.5f};
  std::string good = WavFile::Encode16(ok);
  std::string noData = good.substr(0, 36);
  std::string badFormat = good;
  badFormat[20] = 2;  // ADPCM
  std::string sixChannels = good;
  sixChannels[22] = 6;
  std::string hugeChunk = good;
  hugeChunk[16] = '\xff';  // a format chunk claiming more bytes than the file has
  hugeChunk[17] = '\xff';
  struct Case {
    std::string bytes;
    const char* reason;
  };
  for (const Case& c : {Case{"", "not a WAV file"},
                        {"RIFF", "not a WAV file"},
                        {noData, "no data chunk"},
                        {badFormat, "unsupported sample format 2"},
                        {sixChannels, "6 channels"},
                        {hugeChunk, "format chunk is cut short"}}) {
    Pcm out;
    std::string error;
    EXPECT_FALSE(WavFile::Decode(c.bytes, out, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  // A data chunk whose size was never patched: what is there is played.
  std::string unpatched = good;
  unpatched[40] = unpatched[41] = unpatched[42] = unpatched[43] = '\xff';
  Pcm out;
  std::string error;
  ASSERT_TRUE(WavFile::Decode(unpatched, out, error));
  EXPECT_EQ(out.samples.size(), 3u);
}

TEST(AudioClip, BadDataGivesOneErrorLineAndASilentClip) {
  struct Case {
    const char* path;
    const char* line;  // the one error line
  };
  const Case cases[] = {
      {"Broken/UnknownWave",
       "Broken/UnknownWave.json:3: Broken/UnknownWave:AudioClip.layers[0].wave: unknown Waveform 'sinus' (known: sine, "
       "square, saw, triangle, noise)"},
      {"Broken/NegativeDuration",
       "Broken/NegativeDuration.json:5: Broken/NegativeDuration:AudioClip.layers[1].duration: must be between 0 and "
       "120 seconds, found -1"},
      {"Broken/Endless",
       "Broken/Endless.json:3: Broken/Endless:AudioClip.layers[0].duration: must be between 0 and 120 seconds, found "
       "1e+09"},
      {"Broken/BadNote",
       "Broken/BadNote.json:4: Broken/BadNote:AudioClip.sequence.tracks[0].notes[1]: 'H9' is not a note (a name and "
       "octave like \"C4\", \"F#3\", \"Bb5\", \"x\" or \"-\")"},
      {"Broken/WrongKind",
       "Broken/WrongKind.json:3: Broken/WrongKind:AudioClip.layers[0].frequency: expected a number, found \"high\""},
      {"Broken/MissingWav", "Broken/MissingWav.json:1: Broken/MissingWav:AudioClip.wav: cannot read 'Wav/Nothing.wav'"},
      {"Broken/EscapingWav",
       "Broken/EscapingWav.json:1: Broken/EscapingWav:AudioClip.wav: resource path '../Secret' refused: it leaves its "
       "folder ('..')"},
      {"Broken/NotAWav",
       "Broken/NotAWav.json:1: Broken/NotAWav:AudioClip.wav: 'Broken/NotAWav.wav': it has no format chunk"},
      {"Broken/WavAndLayers",
       "Broken/WavAndLayers.json:1: Broken/WavAndLayers:AudioClip.wav: a clip is either a WAV file or a recipe, not "
       "both"},
  };
  World world;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Log::Capture log;
    ResourceStore store(kFixtures);
    AudioClip* clip = store.Load<AudioClip>(c.path);
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->silent());
    EXPECT_EQ(clip->length(), 0.f);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, Log::Level::Error);
    EXPECT_EQ(log.lines()[0].text, c.line);
  }
}

TEST(AudioClip, ClipsOfAFolderLoadTogetherByName) {
  World world;
  ResourceStore store(kFixtures);
  std::vector<AudioClip*> effects = store.LoadAll<AudioClip>("Sounds/Effects");
  ASSERT_EQ(effects.size(), 2u);
  EXPECT_EQ(effects[0]->name(), "Blip");
  EXPECT_EQ(effects[1]->name(), "Spark");
}

TEST(AudioClip, TheGamesExampleSoundsLoadAndTheBedLoopsWithoutAClick) {
  World world;
  Log::Capture log;
  ResourceStore store(std::string(FS_SOURCE_DIR) + "/content");
  AudioClip* click = store.Load<AudioClip>("Sounds/Effects/Click");
  AudioClip* bed = store.Load<AudioClip>("Sounds/Musics/WindBed");
  ASSERT_TRUE(click && bed);
  EXPECT_EQ(log.CountLevel(Log::Level::Error), 0);
  EXPECT_NEAR(click->pcm()->Peak(), 0.35f, 1e-6f);  // interface sounds sit below combat
  EXPECT_EQ(bed->frames(), 4 * 48000);
  // The tails folded onto the start continue the end exactly: the jump over the seam is no larger
  // than the steps inside the clip.
  const std::vector<float>& s = bed->pcm()->samples;
  float largestStep = 0.f;
  for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
  EXPECT_LE(std::fabs(s.front() - s.back()), largestStep);
  EXPECT_GT(Rms(*bed->pcm(), 0.f, 0.5f), 0.5f * Rms(*bed->pcm(), 1.f, 1.5f));  // no dip at the seam
}

}  // namespace
}  // namespace fs
