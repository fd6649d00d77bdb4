/*
 * A renderer with two material slots is given property blocks, and the tests check which value
 * drawing uses and that the shared material never changes. A value is looked up in the slot's
 * block, then in the renderer-wide block, then in the material. Blocks are copied in and out, so a
 * caller's block and the renderer's are independent. The last test covers the property container
 * alone.
 */
#include <gtest/gtest.h>

#include "engine/render/material_properties.h"
#include "tests/engine/render/render_fixture.h"

namespace engine::render_testing {
namespace {

class PropertyBlockTest : public RenderTest {
protected:
  PropertyBlockTest() {
    shared_.SetColor({1, 0, 0, 1});
    shared_.SetVector("_MainTex_ST", {1, 1, 0, 0});
    GameObject& go = Make("Box", {0, 0, 5});
    go.AddComponent<MeshFilter>().SetPrimitive(PrimitiveType::Cube);
    renderer_ = &go.AddComponent<MeshRenderer>();
    // The same material fills both slots, so slots can differ only through their blocks, and a
    // write that leaked into the material would be seen.
    renderer_->SetSharedMaterials({&shared_, &shared_});
  }

  Material shared_;
  MeshRenderer* renderer_ = nullptr;
};

TEST_F(PropertyBlockTest, SlotBlocksLeaveSharedMaterialsUntouched) {
  MaterialPropertyBlock block;
  renderer_->GetPropertyBlock(block, 1);
  EXPECT_TRUE(block.IsEmpty());
  block.SetVector("_MainTex_ST", {1, 1, 0.25f, 0.5f});
  block.SetColor("_Color", {0, 0, 1, 1});
  block.SetFloat("_Glossiness", 0.3f);
  // Takes effect here; the three values set above were only in the caller's block.
  renderer_->SetPropertyBlock(block, 1);

  EXPECT_EQ(shared_.GetVector("_MainTex_ST"), Vector4(1, 1, 0, 0));
  EXPECT_EQ(shared_.GetColor(), (Color{1, 0, 0, 1}));
  EXPECT_FALSE(shared_.Properties().HasFloat("_Glossiness"));

  // The renderer keeps its own copy: changing the caller's block changes nothing.
  block.SetFloat("_Glossiness", 0.9f);
  MaterialPropertyBlock read;
  renderer_->GetPropertyBlock(read, 1);
  EXPECT_FLOAT_EQ(read.GetFloat("_Glossiness"), 0.3f);
  EXPECT_EQ(read.GetVector("_MainTex_ST"), Vector4(1, 1, 0.25f, 0.5f));
  // The other slot and the renderer-wide block are untouched.
  renderer_->GetPropertyBlock(read, 0);
  // The block was filled by the read of slot 1, so being empty now shows that GetPropertyBlock
  // replaces its contents and does not add to them.
  EXPECT_TRUE(read.IsEmpty());
  renderer_->GetPropertyBlock(read);
  EXPECT_TRUE(read.IsEmpty());
  EXPECT_TRUE(renderer_->HasPropertyBlock());
}

TEST_F(PropertyBlockTest, DrawingLooksInTheSlotBlockThenTheRendererBlockThenTheMaterial) {
  EXPECT_EQ(renderer_->SlotColor(0), (Color{1, 0, 0, 1}));
  MaterialPropertyBlock wide;
  wide.SetColor("_Color", {0, 1, 0, 1});
  renderer_->SetPropertyBlock(wide);
  EXPECT_EQ(renderer_->SlotColor(0), (Color{0, 1, 0, 1}));
  MaterialPropertyBlock slot;
  slot.SetColor("_Color", {0, 0, 1, 1});
  renderer_->SetPropertyBlock(slot, 0);
  EXPECT_EQ(renderer_->SlotColor(0), (Color{0, 0, 1, 1}));
  // Slot 1 has no block of its own and falls back to the green renderer-wide one, while slot 0 is
  // blue.
  EXPECT_EQ(renderer_->SlotColor(1), (Color{0, 1, 0, 1}));
  // The box lies straight ahead, so a pixel at the middle of the 8 by 8 image shows slot 0's blue.
  EXPECT_EQ(MakeCamera().RenderImage(8, 8).Pixel(4, 4), kBlue);

  // An empty block removes what was set.
  renderer_->SetPropertyBlock(MaterialPropertyBlock(), 0);
  renderer_->SetPropertyBlock(MaterialPropertyBlock());
  EXPECT_FALSE(renderer_->HasPropertyBlock());
  EXPECT_EQ(renderer_->SlotColor(0), (Color{1, 0, 0, 1}));
}

TEST_F(PropertyBlockTest, OnlySlotsThatExistTakeBlocks) {
  MaterialPropertyBlock block;
  block.SetFloat("_Cutoff", 1);
  // Two materials make slots 0 and 1 valid; -1 and 2 lie just outside on either side.
  for (int slot : {-1, 2}) {
    EXPECT_THROW(renderer_->SetPropertyBlock(block, slot), std::out_of_range) << slot;
    EXPECT_THROW(renderer_->GetPropertyBlock(block, slot), std::out_of_range) << slot;
  }
  // The refused calls left nothing behind.
  EXPECT_FALSE(renderer_->HasPropertyBlock());

  // A slot that goes away takes its block with it.
  renderer_->SetPropertyBlock(block, 1);
  // Shrinking to one material drops slot 1's block, and growing back does not restore it.
  renderer_->SetSharedMaterials({&shared_});
  renderer_->SetSharedMaterials({&shared_, &shared_});
  renderer_->GetPropertyBlock(block, 1);
  // The block still held _Cutoff before the read, so empty means it was overwritten.
  EXPECT_TRUE(block.IsEmpty());
}

TEST(MaterialProperties, MissingNamesReadAsZero) {
  MaterialProperties p;
  EXPECT_EQ(p.GetFloat("_X"), 0.0f);
  EXPECT_EQ(p.GetVector("_X"), Vector4(0, 0, 0, 0));
  EXPECT_EQ(p.GetColor("_X"), Color::Clear());
  EXPECT_EQ(p.GetTexture("_X"), nullptr);
  Texture texture(4, 4);
  p.SetTexture("_MainTex", &texture);
  p.SetFloat("_X", 2);
  // The same address comes back: the texture is referred to, not copied.
  EXPECT_EQ(p.GetTexture("_MainTex"), &texture);
  p.Clear();
  EXPECT_TRUE(p.IsEmpty());
  // A material's colour is white until set.
  EXPECT_EQ(Material().GetColor(), Color::White());
}

}  // namespace
}  // namespace engine::render_testing
