#pragma once
// The auto review's steps through a grid of thumbnails (1-based): it starts
// on the current one and goes to the end; one started on the last thumbnail
// goes round to the first and then to the end.
class SampleReview {
public:
    // The review starts on the thumbnail current of count.
    void Start(int current) { m_start = current + 1; }
    // The thumbnail after current, or 0 when the review has passed the end.
    int Next(int current, int count) {
        int next = current + 1;
        if (m_start == count + 1) {
            next = 1;
            m_start = 1;
        }
        return next >= 1 && next <= count ? next : 0;
    }

private:
    int m_start = 0;
};
